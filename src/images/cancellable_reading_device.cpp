/*
 * Serves reads from the source, small ones through a 64 KiB window and larger ones directly, and
 * counts the bytes handed over. An exception from the source is kept in failure_ and reported as
 * -1, so it does not unwind through Qt's reader; the caller gets it from ThrowReadFailure after
 * decoding.
 */
#include "cancellable_reading_device.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace velmoran {

CancellableReadingDevice::CancellableReadingDevice(PictureSource& source, WorkProgress& progress)
    : source_(source), progress_(progress)
{
    progress_.AddTotal(static_cast<std::uint64_t>(source_.Size()));
    // Unbuffered, so that pos() is where the next read starts, however the reader seeks.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void CancellableReadingDevice::ThrowReadFailure() const
{
    if (failure_)
        std::rethrow_exception(failure_);
}

qint64 CancellableReadingDevice::readData(char* data, qint64 maxSize)
{
    // A failure is final: later reads do not touch the source or the window again.
    if (progress_.Cancelled() || failure_)
        return -1;
    try {
        const std::size_t got = ReadThroughWindow(pos(), data, static_cast<std::size_t>(maxSize));
        progress_.Count(got);
        return static_cast<qint64>(got);
    } catch (...) {
        failure_ = std::current_exception();
        return -1;
    }
}

std::size_t CancellableReadingDevice::ReadThroughWindow(qint64 at, char* data, std::size_t count)
{
    if (count >= kWindowBytes)
        return source_.ReadAt(at, {data, count});
    const bool inWindow = at >= windowStart_ && at - windowStart_ <= static_cast<std::int64_t>(windowHeld_);
    // A read that crosses the window's end refills it from its own start: with bytes 0 to 65535
    // held, 100 bytes at 65500 reload from 65500.
    if (!inWindow || at + static_cast<std::int64_t>(count) > windowStart_ + static_cast<std::int64_t>(windowHeld_)) {
        windowHeld_ = source_.ReadAt(at, {window_.get(), kWindowBytes});
        windowStart_ = at;
    }
    const auto skip = static_cast<std::size_t>(at - windowStart_);
    // Near the end of the file the window holds less than was asked for, so the read comes back
    // short.
    const std::size_t got = std::min(count, windowHeld_ - skip);
    std::memcpy(data, window_.get() + skip, got);
    return got;
}

} // namespace velmoran
