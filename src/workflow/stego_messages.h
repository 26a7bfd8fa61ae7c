#pragma once
// What the user is told about hiding and finding messages, the same in the window and on the
// command line. Lines are separated by CR LF, as in every message box of the program.

#include <string_view>

namespace velmoran {

inline constexpr std::string_view kLoadImageFirstMessage = "Please load an image first.";
inline constexpr std::string_view kEmptyMessageMessage =
    "Message is empty. There is nothing to insert into an image.";
inline constexpr std::string_view kMessageTooBigMessage = "Message is too big to fit into an image.";
inline constexpr std::string_view kNoMessageFoundMessage =
    "Image does not contain any message or a password is required.";

} // namespace velmoran
