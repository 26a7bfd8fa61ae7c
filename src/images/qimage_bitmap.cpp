/*
 * Accepts only the two Pixel32 formats and takes the base pointer, stride and size of a QImage,
 * for writing in one class and for reading in the other.
 */
#include "qimage_bitmap.h"

#include <stdexcept>

namespace velmoran {

bool IsPixel32(const QImage& image) noexcept
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
}

QImageBitmap::QImageBitmap(QImage& image)
    : bits_(nullptr), bytesPerLine_(image.bytesPerLine()), width_(image.width()),
      height_(image.height())
{
    if (!IsPixel32(image))
        throw std::invalid_argument("QImageBitmap needs a Format_RGB32 or Format_ARGB32 image");
    // Taken after the format check, so a refused image is not detached.
    bits_ = image.bits(); // the one detach
}

QImageReadView::QImageReadView(const QImage& image)
    : bits_(image.constBits()), bytesPerLine_(image.bytesPerLine()), width_(image.width()),
      height_(image.height())
{
    if (!IsPixel32(image))
        throw std::invalid_argument("QImageReadView needs a Format_RGB32 or Format_ARGB32 image");
}

} // namespace velmoran
