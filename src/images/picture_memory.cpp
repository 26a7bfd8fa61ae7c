/*
 * Lends one block to successive pictures, replacing it only when too small.
 */
#include "picture_memory.h"

namespace velmoran {

QImage PictureMemory::Picture(int width, int height, QImage::Format format)
{
    const qsizetype rowBytes = qsizetype{width} * 4;
    const auto size = static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height);
    if (size > capacity_) {
        // Freed before allocating, so two blocks never coexist; capacity 0 stays true if malloc
        // fails.
        bytes_.reset();
        capacity_ = 0;
        bytes_.reset(static_cast<uchar*>(std::malloc(size)));
        if (!bytes_)
            return {};
        capacity_ = size;
    }
    return QImage(bytes_.get(), width, height, rowBytes, format);
}

} // namespace velmoran
