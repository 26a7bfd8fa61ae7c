#pragma once
// What standard analysis of lowest-bit replacement would estimate for a picture, from its pixels
// alone: the estimate the window shows for a picture it opens or has just hidden a message in,
// and velmoran-cli prints for the pictures it writes or is asked about.

#include "detectability.h"
#include "work_progress.h"

#include <QImage>

#include <optional>

namespace velmoran {

// Reads the picture where it is, without copying a picture in one of the two Pixel32 forms; a
// picture in another form is converted first. Nothing for a picture without pixels. Counts
// into `progress` and throws WorkCancelled when it is cancelled.
std::optional<DetectabilityEstimate> EstimatePictureDetectability(const QImage& picture, WorkProgress& progress);

// The same as the last stage of a piece of work (PictureStage::AnalysingPicture): stopping it
// drops the estimate alone, and the work before it is kept.
std::optional<DetectabilityEstimate> EstimateUnlessStopped(const QImage& picture, WorkProgress& progress);

} // namespace velmoran
