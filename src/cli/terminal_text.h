#pragma once
// Text that a terminal shows and never obeys. A hidden message is written by whoever made the
// picture, and escape sequences in it could retitle, clear or reprogram the user's terminal.

#include "secret_string.h"

#include <string>
#include <string_view>

namespace velmoran {

// The text with every control character written as an escape: C0 controls and DEL as "\x1b",
// C1 controls as "\u009b", bytes that are not UTF-8 as "\xff". Tab, line feed and the carriage
// return of a CR LF stay as they are, so that the text keeps its lines. The text is often a
// secret, and so is the escaped copy, which wipes itself.
SecretString ShownOnTerminal(std::string_view text);

} // namespace velmoran
