#pragma once
// Writing a Pixel32 picture as a PNG file.

#include <QByteArray>
#include <QImage>

#include "byte_sink.h"
#include "work_progress.h"

namespace velmoran {

// Writes the PNG file of a Format_RGB32 or Format_ARGB32 picture to sink as it is compressed:
// 8-bit RGB without alpha, 8-bit RGBA with it, so every stored value is kept exactly. Counts
// rows into `progress`; throws WorkCancelled between bands of rows when it is cancelled.
void WritePng(const QImage& picture, ByteSink& sink, WorkProgress& progress);
// The same with bands of the given number of rows, which change the file's bytes but never its
// pixels.
void WritePng(const QImage& picture, ByteSink& sink, WorkProgress& progress, int rowsPerBand);

// The bytes of that file.
QByteArray EncodePng(const QImage& picture);
QByteArray EncodePng(const QImage& picture, WorkProgress& progress);

} // namespace velmoran
