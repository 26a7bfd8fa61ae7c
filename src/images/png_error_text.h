#pragma once
// What a libspng status means for the user who tried to open the file.

#include <string>

namespace velmoran {

// The reason in plain words, starting "PNG: ": what is wrong with the file when the file is at
// fault, else libspng's own words.
std::string PngErrorText(int status);

} // namespace velmoran
