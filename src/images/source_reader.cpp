/*
 * Serves sequential reads by copying out of one buffer that Refill loads from the source. Progress
 * counts bytes when they enter the buffer, so it can run ahead of what Read has delivered.
 */
#include "source_reader.h"

#include <algorithm>
#include <cstring>

namespace velmoran {
namespace {

// A piece takes well under a millisecond from the disk cache, and the bar moves with each.
constexpr std::size_t kBufferBytes = std::size_t{256} << 10;

} // namespace

SourceReader::SourceReader(PictureSource& source, WorkProgress& progress)
    : source_(source), progress_(progress), buffer_(std::make_unique_for_overwrite<char[]>(kBufferBytes))
{
    progress_.AddTotal(static_cast<std::uint64_t>(source_.Size()));
}

std::size_t SourceReader::Read(std::span<char> buffer)
{
    std::size_t done = 0;
    while (done < buffer.size()) {
        // Both start at 0, so the first Read refills too. A refill that brings nothing marks the
        // end.
        if (at_ == held_) {
            Refill();
            if (held_ == 0)
                break;
        }
        const std::size_t count = std::min(buffer.size() - done, held_ - at_);
        std::memcpy(buffer.data() + done, buffer_.get() + at_, count);
        at_ += count;
        done += count;
    }
    return done;
}

void SourceReader::Refill()
{
    // Checked before the read, so a cancelled reader keeps its position.
    progress_.ThrowIfCancelled();
    held_ = source_.ReadAt(next_, {buffer_.get(), kBufferBytes});
    at_ = 0;
    next_ += static_cast<std::int64_t>(held_);
    progress_.Advance(held_);
}

} // namespace velmoran
