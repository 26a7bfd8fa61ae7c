#pragma once
// Texts written into JSON output.

#include <string>
#include <string_view>

namespace velmoran {

// The text as a JSON string literal, quotes included. Bytes that are not UTF-8 (a file name
// can hold any) are written as the code points of their Latin-1 reading, so the output is
// always valid JSON.
std::string JsonString(std::string_view text);

} // namespace velmoran
