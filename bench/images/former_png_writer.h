#pragma once
// The reference for the program's PNG writer in the benchmarks: the writer it had before.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace velmoran::bench {

// The PNG file of a Format_RGB32 or Format_ARGB32 picture, made whole in memory.
QByteArray FormerPngFile(const QImage& picture);

// Makes that file and writes it as the program saved files: whole, under a temporary file.
void SaveWithFormerWriter(const QImage& picture, const QString& path);

} // namespace velmoran::bench
