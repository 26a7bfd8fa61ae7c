#pragma once
// Texts written into JSON output.

#include <string>
#include <string_view>

namespace velmoran {

// The text as a JSON string literal, quotes included. A byte that is no part of UTF-8 (a file
// name can hold any) is written as the lone surrogate U+DC80 to U+DCFF that stands for it where
// names are kept in Unicode text, so the output is JSON and still names the file. Control
// characters, C1 ones (U+0080 to U+009F) included, are escaped, so the output is safe to show on
// a terminal.
std::string JsonString(std::string_view text);

} // namespace velmoran
