#pragma once
// Writing a Pixel32 picture as a BMP file.

#include <QImage>

#include "byte_sink.h"
#include "work_progress.h"

namespace velmoran {

// Writes the BMP file of a Format_RGB32 or Format_ARGB32 picture to sink as it is made, a band
// of rows at a time, bottom row first as the file stores them. Without alpha: 24 bits per pixel
// with the plain 40-byte header. With alpha: 32 bits per pixel with a BITMAPV5 header whose bit
// masks name the alpha byte (Qt's own writer drops alpha), which Qt and common viewers read.
// Throws PictureError, before writing anything, for a picture too large for the format; counts
// rows into `progress` and throws WorkCancelled between bands when it is cancelled.
void WriteBmp(const QImage& picture, ByteSink& sink, WorkProgress& progress);

} // namespace velmoran
