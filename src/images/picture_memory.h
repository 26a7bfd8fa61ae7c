#pragma once
// Memory for the pixels of one picture after another. A large block that is freed goes back to
// the system, and a fresh one arrives as pages the kernel must clear and map one by one as they
// are first written: opening picture after picture into the same memory spares that.

#include <QImage>

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace velmoran {

class PictureMemory {
public:
    PictureMemory() = default;
    PictureMemory(const PictureMemory&) = delete;
    PictureMemory& operator=(const PictureMemory&) = delete;

    // A picture of that size in a 32-bit form over this memory, which grows when it is too
    // small; its pixels hold whatever the last picture left. The picture, and every copy of it,
    // must be gone before the next one is asked for and before the memory is destroyed. A null
    // picture when there is not enough memory.
    QImage Picture(int width, int height, QImage::Format format);

private:
    struct Free {
        void operator()(void* bytes) const noexcept { std::free(bytes); }
    };

    std::unique_ptr<uchar, Free> bytes_;
    std::size_t capacity_ = 0;
};

} // namespace velmoran
