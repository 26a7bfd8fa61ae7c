#pragma once
// The nice value of single threads. Linux keeps one per thread: a thread may raise its own (lower
// its priority) without privileges, and a thread it starts begins with the same value. Work on
// pictures runs nicer than the thread that shows the window, so that under load the scheduler
// hands the window the processor first and it keeps answering.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace velmoran {

// How much nicer than the window's thread the work on pictures runs.
inline constexpr int kPictureWorkNiceSteps = 10;
inline constexpr int kNicest = 19;

// The calling thread's nice value.
inline int ThisThreadNice() noexcept
{
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    return errno == 0 ? nice : 0;
}

// The nice value for work started by a thread of nice value `caller`.
inline int PictureWorkNice(int caller) noexcept { return std::min(caller + kPictureWorkNiceSteps, kNicest); }

// Makes the calling thread, and no other, at least as nice as `nice`; never less nice than it is,
// which would take privileges. A refusal leaves the thread as it was: the work still runs, only
// at the priority it had.
inline void NiceThisThreadTo(int nice) noexcept
{
    if (ThisThreadNice() < nice)
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), std::min(nice, kNicest));
}

} // namespace velmoran
