#pragma once
// Long work on one picture splits in two where the halves need nothing of each other: the two
// halves of a pass over the rows, the two attempts of a search. Results never depend on how
// many threads ran them.

#include "thread_priority.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace velmoran {

namespace side_by_side_detail {
inline std::atomic<int>& Threads()
{
    static std::atomic<int> threads{std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 2)};
    return threads;
}
} // namespace side_by_side_detail

// 2 on a machine with two cores or more, else 1.
inline int PictureWorkThreads() noexcept { return side_by_side_detail::Threads().load(std::memory_order_relaxed); }

// Tests and benchmarks compare one thread with two; nothing else changes it.
class ScopedPictureWorkThreads {
public:
    explicit ScopedPictureWorkThreads(int threads) : saved_(PictureWorkThreads())
    {
        side_by_side_detail::Threads().store(std::clamp(threads, 1, 2), std::memory_order_relaxed);
    }
    ~ScopedPictureWorkThreads() { side_by_side_detail::Threads().store(saved_, std::memory_order_relaxed); }
    ScopedPictureWorkThreads(const ScopedPictureWorkThreads&) = delete;
    ScopedPictureWorkThreads& operator=(const ScopedPictureWorkThreads&) = delete;

private:
    int saved_;
};

// Runs first() on a thread of its own and second() on this one, or one after the other when
// only one thread is to be used. Both always finish; then an exception of first(), else one of
// second(), is passed on. The other thread runs at this thread's priority: both halves are one
// piece of work, and the nicer half would hold up the whole.
template <class First, class Second>
void RunSideBySide(First first, Second second)
{
    if (PictureWorkThreads() < 2) {
        first();
        second();
        return;
    }
    std::exception_ptr firstError;
    const int nice = ThisThreadNice();
    std::thread other([&] {
        NiceThisThreadTo(nice);
        try {
            first();
        } catch (...) {
            firstError = std::current_exception();
        }
    });
    std::exception_ptr secondError;
    try {
        second();
    } catch (...) {
        secondError = std::current_exception();
    }
    other.join();
    if (firstError)
        std::rethrow_exception(firstError);
    if (secondError)
        std::rethrow_exception(secondError);
}

// Calls pass(first, end) for the rows [first, end) of a picture of `rows` rows: in two bands
// side by side when two threads are to be used and the picture is large enough to be worth a
// thread, else once for all rows.
template <class Pass>
void ForEachRowBand(int rows, long long pixels, Pass pass)
{
    // Below about a megapixel, starting a thread costs more than half the pass saves.
    constexpr long long kPixelsWorthAThread = 1 << 20;
    if (rows < 2 || pixels < kPixelsWorthAThread || PictureWorkThreads() < 2) {
        pass(0, rows);
        return;
    }
    const int middle = rows / 2;
    RunSideBySide([&] { pass(middle, rows); }, [&] { pass(0, middle); });
}

} // namespace velmoran
