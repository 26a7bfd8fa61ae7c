#pragma once
// Told a picture's size as soon as a reader knows it from the file's header, before the pixels
// are decoded: work that needs only the size can start beside the decoding.

#include <functional>

namespace velmoran {

using PictureSizeListener = std::function<void(int width, int height)>;

} // namespace velmoran
