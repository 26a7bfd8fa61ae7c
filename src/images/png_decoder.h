#pragma once
// PNG decoding through libspng, straight into the Pixel32 form.

#include <QByteArrayView>
#include <QImage>

#include "picture_size_listener.h"
#include "picture_source.h"
#include "work_progress.h"

namespace velmoran {

class PictureMemory;

// Decodes a PNG file that has passed CheckPngStructure: Format_ARGB32 when the file has alpha
// (an alpha channel or a transparency chunk), else Format_RGB32. Palette, grey and 16-bit
// files are converted on the way; no gamma is applied, so stored values arrive unchanged.
// Throws PictureError saying what is wrong when the file cannot be decoded.
QImage DecodePng(QByteArrayView content);
// The same, counting rows into `progress`; throws WorkCancelled when it is cancelled.
QImage DecodePng(QByteArrayView content, WorkProgress& progress);
// The same, reading the file as it is decoded, its bytes counted into `reading` and its rows
// into `progress`; throws WorkCancelled when either is cancelled, and the source's own errors.
// With `memory`, the pixels are decoded into it, and the picture must be gone before the memory
// is used again. `toldSize`, when set, is told the size once the header is read.
QImage DecodePng(PictureSource& source, WorkProgress& reading, WorkProgress& progress,
                 PictureMemory* memory = nullptr, const PictureSizeListener& toldSize = {});

} // namespace velmoran
