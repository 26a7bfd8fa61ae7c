#pragma once
// Texts written into JSON output.

#include <string>
#include <string_view>

namespace velmoran {

// The text as a JSON string literal, quotes included. Bytes that are not UTF-8 (a file name
// can hold any) are written as the code points of their Latin-1 reading, so the output is
// always valid JSON. Control characters, C1 ones (U+0080 to U+009F) included, are escaped, so
// the output is safe to show on a terminal.
std::string JsonString(std::string_view text);

} // namespace velmoran
