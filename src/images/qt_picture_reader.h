#pragma once
// Decoding through Qt's image readers, for every format that has no reader of the program's own.

#include "picture_format.h"
#include "picture_size_listener.h"
#include "picture_source.h"
#include "work_progress.h"

#include <QImage>

namespace velmoran {

// Decodes the source as the given format only (no guessing from the content), refusing a
// claimed size CheckPictureSize rejects before the pixels are decoded, and reading the source
// as the reader asks for it. The result is in whatever form Qt's reader chose. Throws
// PictureError with the reader's message, or the source's own, on failure.
//
// canvas, when not null, is decoded into: Qt's reader reuses an image of the size and form it
// is about to make instead of allocating one, so pixels the file leaves unwritten keep the
// canvas's values rather than whatever the heap held.
QImage ReadWithQt(PictureSource& source, PictureFormat format, QImage canvas = QImage());
// The same, counting the bytes the reader takes into `progress`; throws WorkCancelled when it
// is cancelled, and the reader's reads fail from then on, so it stops soon. `toldSize`, when
// set, is told the size a reader knows from the header.
QImage ReadWithQt(PictureSource& source, PictureFormat format, WorkProgress& progress,
                  QImage canvas = QImage(), const PictureSizeListener& toldSize = {});

} // namespace velmoran
