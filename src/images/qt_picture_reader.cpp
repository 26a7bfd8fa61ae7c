#include "qt_picture_reader.h"

#include "picture_error.h"
#include "picture_limits.h"

#include <QBuffer>
#include <QImageReader>

namespace velmoran {

QImage ReadWithQt(const QByteArray& content, PictureFormat format, QImage canvas)
{
    // Process-wide, and set on every read so that nothing else can lower it unnoticed.
    QImageReader::setAllocationLimit(kReaderAllocationLimitMiB);

    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QtFormatName(format));
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false); // the hidden bits are stored in file order, not display order

    // Readers that know their size from the header tell it before decoding anything.
    const QSize claimed = reader.size();
    if (claimed.isValid())
        CheckPictureSize(claimed.width(), claimed.height());

    if (!reader.read(&canvas))
        throw PictureError(reader.errorString().toStdString());
    return canvas;
}

} // namespace velmoran
