#pragma once
// PNG decoding through libspng, straight into the Pixel32 form.

#include <QByteArrayView>
#include <QImage>

#include "work_progress.h"

namespace velmoran {

// Decodes a PNG file that has passed CheckPngStructure: Format_ARGB32 when the file has alpha
// (an alpha channel or a transparency chunk), else Format_RGB32. Palette, grey and 16-bit
// files are converted on the way; no gamma is applied, so stored values arrive unchanged.
// Throws PictureError saying what is wrong when the file cannot be decoded.
QImage DecodePng(QByteArrayView content);
// The same, counting rows into `progress`; throws WorkCancelled when it is cancelled.
QImage DecodePng(QByteArrayView content, WorkProgress& progress);

} // namespace velmoran
