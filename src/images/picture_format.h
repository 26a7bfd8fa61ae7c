#pragma once
// The ten picture formats the program reads, found by a file's extension or, for a name
// without one, by the first bytes of its content.

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace velmoran {

enum class PictureFormat { Png, Xpm, Bmp, Cur, Ico, Icns, Jpeg, Tiff, Gif, Pnm };

// extension as PictureExtension() gives it: lower case, with its dot.
std::optional<PictureFormat> FormatForExtension(const QString& extension);

std::optional<PictureFormat> FormatFromContent(QByteArrayView content);

// The format name Qt's image readers know the format by.
const char* QtFormatName(PictureFormat format);

} // namespace velmoran
