/*
 * Rejects sizes that are not positive or hold too many pixels.
 */
#include "picture_limits.h"

#include "picture_error.h"

#include <string>

namespace velmoran {

void CheckPictureSize(std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0)
        throw PictureError("Invalid picture size: " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels");
    // Dividing avoids overflow in width * height: at width 20000 the quotient is 6710, so height
    // 6711 fails.
    if (width > kMaxPicturePixels || height > kMaxPicturePixels / width)
        throw PictureError("Picture too large: " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels");
}

} // namespace velmoran
