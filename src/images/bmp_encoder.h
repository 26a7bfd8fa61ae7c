#pragma once
// Writing a Pixel32 picture as a BMP file.

#include <QByteArray>
#include <QImage>

#include "work_progress.h"

namespace velmoran {

// The BMP file of a Format_RGB32 or Format_ARGB32 picture. Without alpha: 24 bits per pixel
// with the plain 40-byte header. With alpha: 32 bits per pixel with a BITMAPV5 header whose
// bit masks name the alpha byte (Qt's own writer drops alpha), which Qt and common viewers read.
QByteArray EncodeBmp(const QImage& picture);
// The same, counting rows into `progress`; throws WorkCancelled when it is cancelled.
QByteArray EncodeBmp(const QImage& picture, WorkProgress& progress);

} // namespace velmoran
