/*
 * Collects the settings, terminal state and core count of the running process into one CliContext.
 * Most values are read once, in FromProcess. The two callables reach the terminal only when
 * called, so error_columns follows a resized window and no phrase is asked for until a command
 * wants one.
 */
#include "cli_context.h"

#include "fallback_key_phrase.h"
#include "terminal.h"

#include <sched.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace velmoran {
namespace {

// The cores this process may run on (taskset and container limits narrow them), else all.
unsigned UsableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
        return static_cast<unsigned>(CPU_COUNT(&cores));
    // hardware_concurrency may return 0 when the count is unknown; at least one thread must
    // remain.
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

CliContext CliContext::FromProcess()
{
    CliContext context;
    context.regional = Regional();
    context.fallback_key_phrase = ReadFallbackKeyPhrase();
    context.input_is_terminal = isatty(STDIN_FILENO) == 1;
    context.output_is_terminal = isatty(STDOUT_FILENO) == 1;
    context.error_is_terminal = isatty(STDERR_FILENO) == 1;
    context.error_columns = [] {
        winsize size{};
        return ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? std::size_t{size.ws_col} : std::size_t{0};
    };
    context.ask_phrase_on_terminal = [] { return ReadLineWithoutEcho(STDIN_FILENO, STDERR_FILENO, "Common phrase: "); };
    context.threads = UsableCores();
    return context;
}

} // namespace velmoran
