/*
 * Serves reads from bytes in memory, cut short at their end.
 */
#include "picture_source.h"

#include <algorithm>
#include <cstring>

namespace velmoran {

std::size_t MemoryPictureSource::ReadAt(std::int64_t offset, std::span<char> buffer)
{
    // Keeps the subtraction below positive: of 10 bytes, offset 8 leaves 2.
    if (offset < 0 || offset >= content_.size())
        return 0;
    const auto count = static_cast<std::size_t>(
        std::min<std::int64_t>(content_.size() - offset, static_cast<std::int64_t>(buffer.size())));
    std::memcpy(buffer.data(), content_.data() + offset, count);
    return count;
}

} // namespace velmoran
