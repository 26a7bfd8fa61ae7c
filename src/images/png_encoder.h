#pragma once
// Writing a Pixel32 picture as a PNG file.

#include <QByteArray>
#include <QImage>

#include "work_progress.h"

namespace velmoran {

// The PNG file of a Format_RGB32 or Format_ARGB32 picture: 8-bit RGB without alpha, 8-bit
// RGBA with it, so every stored value is kept exactly.
QByteArray EncodePng(const QImage& picture);
// The same, counting rows into `progress`; throws WorkCancelled when it is cancelled.
QByteArray EncodePng(const QImage& picture, WorkProgress& progress);

} // namespace velmoran
