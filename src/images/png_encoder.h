#pragma once
// Writing a Pixel32 picture as a PNG file.

#include <QByteArray>
#include <QImage>

namespace velmoran {

// The PNG file of a Format_RGB32 or Format_ARGB32 picture: 8-bit RGB without alpha, 8-bit
// RGBA with it, so every stored value is kept exactly.
QByteArray EncodePng(const QImage& picture);

} // namespace velmoran
