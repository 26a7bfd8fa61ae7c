#pragma once
// Whole-picture copies and conversions made a band of rows at a time, so that work on a large
// picture can stop between two bands instead of after a copy of half a gigabyte.

#include <QImage>

#include "work_progress.h"

namespace velmoran {

// Gives `to` the resolution, offset, pixel ratio, colour space and texts of `from`.
void CopyMetadata(const QImage& from, QImage& to);

// A new picture of the picture's size in `format`, with its metadata and pixels not yet set;
// throws std::bad_alloc when there is no memory for it, as QImage::copy would leave a null image.
QImage BlankLike(const QImage& picture, QImage::Format format);

// The same as picture.copy(): the same pixels, form and metadata, in memory of its own.
// Throws WorkCancelled between bands when `progress` is cancelled; counts nothing.
QImage CopyPicture(const QImage& picture, WorkProgress& progress);

// The picture in Format_ARGB32 when it has alpha and Format_RGB32 otherwise, as
// QImage::convertToFormat makes it; one already in that form is returned as it is. Counts rows
// into `progress` and throws WorkCancelled between bands when it is cancelled.
QImage ToPixel32(QImage picture, WorkProgress& progress);

} // namespace velmoran
