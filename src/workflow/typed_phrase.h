#pragma once
// A common phrase that reaches the command line from a terminal or a pipe, held against what the
// window's phrase field can hold: UTF-8 text without control characters. A terminal set to
// another encoding sends other bytes for the same letters, and a cursor key sends an escape
// sequence, where the window's field gets the letters themselves; either phrase would give a
// password the window never shows.

#include <optional>
#include <string>
#include <string_view>

namespace velmoran {

// Why the phrase would not give the password the window gives for the phrase the user meant;
// nothing when it would. The reason names a position, never the phrase's bytes.
std::optional<std::string> TypedPhraseProblem(std::string_view phrase);

} // namespace velmoran
