#pragma once
// What the user is told about opening, clearing and saving pictures. Lines are separated by
// CR LF, as in every message box of the program.

#include <string>
#include <string_view>

namespace velmoran {

inline constexpr std::string_view kNoImageToClearMessage = "There is no image to clear\r\nPlease load an image first.";
inline constexpr std::string_view kNotEnoughMemoryMessage = "There is not enough memory for this operation.";

// Asked before a file is replaced that the user did not choose by that name.
inline std::string ReplaceFileQuestion(std::string_view file_name)
{
    return std::string(file_name) + " already exists.\r\nDo you want to replace it?";
}

} // namespace velmoran
