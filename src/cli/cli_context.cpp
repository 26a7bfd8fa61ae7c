#include "cli_context.h"

#include "fallback_key_phrase.h"
#include "terminal.h"

#include <thread>
#include <unistd.h>

namespace velmoran {

CliContext CliContext::FromProcess()
{
    CliContext context;
    context.regional = Regional();
    context.fallback_key_phrase = ReadFallbackKeyPhrase();
    context.input_is_terminal = isatty(STDIN_FILENO) == 1;
    context.error_is_terminal = isatty(STDERR_FILENO) == 1;
    context.ask_phrase_on_terminal = [] { return ReadLineWithoutEcho(STDIN_FILENO, STDERR_FILENO, "Common phrase: "); };
    context.threads = std::max(1u, std::thread::hardware_concurrency());
    return context;
}

} // namespace velmoran
