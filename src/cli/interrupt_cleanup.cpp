#include "interrupt_cleanup.h"

#include "terminal.h"

#include "pending_temporary_file.h"

#include <csignal>

namespace velmoran {
namespace {

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

// Runs once (SA_RESETHAND): the signal raised again at its end takes its default course as soon
// as the handler returns, so the shell sees the process ended by it.
void CleanUpAndEnd(int signal)
{
    RemovePendingTemporaryFile();
    RestoreTerminalAfterInterrupt();
    std::raise(signal);
}

} // namespace

void CleanUpOnInterrupt()
{
    struct sigaction action {};
    action.sa_handler = CleanUpAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int signal : kInterrupts)
        sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESETHAND;
    for (const int signal : kInterrupts) {
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
    }
}

} // namespace velmoran
