#include "interrupt_cleanup.h"

#include "pending_temporary_file.h"

#include <atomic>
#include <csignal>

namespace velmoran {
namespace {

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<InterruptStep> g_also{nullptr};
static_assert(std::atomic<InterruptStep>::is_always_lock_free);

// Runs once (SA_RESETHAND): the signal raised again at its end takes its default course as soon
// as the handler returns, so the shell sees the process ended by it.
void CleanUpAndEnd(int signal)
{
    RemovePendingTemporaryFile();
    if (const InterruptStep also = g_also.load())
        also();
    std::raise(signal);
}

} // namespace

void CleanUpOnInterrupt(InterruptStep also)
{
    g_also.store(also);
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
