/*
 * Estimates how detectable hidden data in a picture would be from a 32-bit view of its pixels,
 * with a variant that turns a cancellation into an empty result.
 */
#include "picture_detectability.h"
#include "picture_stage.h"

#include "picture_bands.h"
#include "qimage_bitmap.h"

namespace velmoran {

std::optional<DetectabilityEstimate> EstimatePictureDetectability(const QImage& picture, WorkProgress& progress)
{
    if (picture.width() == 0 || picture.height() == 0)
        return std::nullopt;
    // Copying a QImage shares its pixels, so the first branch duplicates no pixel data.
    const QImage pixels = IsPixel32(picture) ? picture : ToPixel32(picture, progress);
    QImageReadView view(pixels);
    return EstimateDetectability(view, &progress);
}

std::optional<DetectabilityEstimate> EstimateUnlessStopped(const QImage& picture, WorkProgress& progress)
{
    try {
        progress.BeginStage(static_cast<int>(PictureStage::AnalysingPicture));
        return EstimatePictureDetectability(picture, progress);
    } catch (const WorkCancelled&) {
        return std::nullopt;
    }
}

} // namespace velmoran
