#include "qt_picture_reader.h"

#include "cancellable_reading_device.h"
#include "picture_error.h"
#include "picture_limits.h"

#include <QImageReader>

#include <utility>

namespace velmoran {

QImage ReadWithQt(PictureSource& source, PictureFormat format, QImage canvas)
{
    WorkProgress unwatched;
    return ReadWithQt(source, format, unwatched, std::move(canvas));
}

QImage ReadWithQt(PictureSource& source, PictureFormat format, WorkProgress& progress, QImage canvas,
                  const PictureSizeListener& toldSize)
{
    // Process-wide, and set on every read so that nothing else can lower it unnoticed.
    QImageReader::setAllocationLimit(kReaderAllocationLimitMiB);

    CancellableReadingDevice device(source, progress);
    QImageReader reader(&device, QtFormatName(format));
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false); // the hidden bits are stored in file order, not display order

    // Readers that know their size from the header tell it before decoding anything.
    const QSize claimed = reader.size();
    if (claimed.isValid()) {
        CheckPictureSize(claimed.width(), claimed.height());
        if (toldSize)
            toldSize(claimed.width(), claimed.height());
    }
    progress.ThrowIfCancelled();

    const bool read = reader.read(&canvas);
    // A reader whose reads failed may still give part of a picture: it is dropped.
    progress.ThrowIfCancelled();
    device.ThrowReadFailure();
    if (!read)
        throw PictureError(reader.errorString().toStdString());
    return canvas;
}

} // namespace velmoran
