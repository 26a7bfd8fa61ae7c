#pragma once
// What a command takes from the process around it besides its arguments and streams: the
// user's settings, whether it talks to a terminal, and how many pictures it may read at once.
// Tests make their own.

#include "regional_settings.h"
#include "secret_string.h"

#include <functional>
#include <optional>
#include <string>

namespace velmoran {

struct CliContext {
    RegionalSettings regional;
    SecretString fallback_key_phrase;
    bool input_is_terminal = false;
    bool output_is_terminal = false;
    bool error_is_terminal = false;
    // The width of the terminal on standard error as it is now; 0 when it is unknown.
    std::function<std::size_t()> error_columns;
    // Asks for the phrase on the terminal without echoing it; nothing when none was typed.
    std::function<std::optional<std::string>()> ask_phrase_on_terminal;
    unsigned threads = 1;

    // The settings read as the window reads them, the terminal of the standard streams, a
    // thread per core the process may use.
    static CliContext FromProcess();
};

} // namespace velmoran
