#pragma once
// Reading a secret from the terminal.

#include <optional>
#include <string>
#include <string_view>

namespace velmoran {

// Shows the prompt on prompt_fd and reads one line from input_fd with echo turned off, putting
// the terminal back as it was on every path. Nothing when the input ends before a line.
std::optional<std::string> ReadLineWithoutEcho(int input_fd, int prompt_fd, std::string_view prompt);

// Puts back the terminal's echo if an interrupt came while it was off. Safe in a signal handler.
void RestoreTerminalAfterInterrupt() noexcept;

} // namespace velmoran
