#pragma once
// Decoding through Qt's image readers, for every format that has no reader of the program's own.

#include "picture_format.h"
#include "work_progress.h"

#include <QByteArray>
#include <QImage>

namespace velmoran {

// Decodes content as the given format only (no guessing from the content), refusing a
// claimed size CheckPictureSize rejects before the pixels are decoded. The result is in
// whatever form Qt's reader chose. Throws PictureError with the reader's message on failure.
//
// canvas, when not null, is decoded into: Qt's reader reuses an image of the size and form it
// is about to make instead of allocating one, so pixels the file leaves unwritten keep the
// canvas's values rather than whatever the heap held.
QImage ReadWithQt(const QByteArray& content, PictureFormat format, QImage canvas = QImage());
// The same, counting the bytes the reader takes into `progress`; throws WorkCancelled when it
// is cancelled, and the reader's reads fail from then on, so it stops soon.
QImage ReadWithQt(const QByteArray& content, PictureFormat format, WorkProgress& progress,
                  QImage canvas = QImage());

} // namespace velmoran
