#pragma once
// A picture source read from its start in order, through a buffer of a few hundred kilobytes:
// decoders ask for a few bytes at a time, and each of those asks must not cost a system call.

#include "picture_source.h"
#include "work_progress.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace velmoran {

class SourceReader {
public:
    // Counts the source's bytes into `progress` as they are read. Both must outlive the reader.
    SourceReader(PictureSource& source, WorkProgress& progress);

    // Fills `buffer` as far as the source goes and says how many bytes it holds: fewer than
    // asked for only at the end. Throws PictureError when the source cannot be read, and
    // WorkCancelled when `progress` is cancelled.
    std::size_t Read(std::span<char> buffer);

private:
    void Refill();

    PictureSource& source_;
    WorkProgress& progress_;
    std::unique_ptr<char[]> buffer_;
    std::int64_t next_ = 0; // where in the source the next refill starts
    std::size_t at_ = 0;    // the first unread byte of the buffer
    std::size_t held_ = 0;  // the bytes the buffer holds
};

} // namespace velmoran
