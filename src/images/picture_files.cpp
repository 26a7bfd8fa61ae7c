#include "picture_files.h"

#include "atomic_file_write.h"
#include "bmp_encoder.h"
#include "bmp_structure.h"
#include "picture_error.h"
#include "picture_format.h"
#include "png_decoder.h"
#include "png_encoder.h"
#include "png_structure.h"
#include "qt_picture_reader.h"
#include "regular_file.h"
#include "save_names.h"

#include <optional>
#include <utility>

namespace velmoran {
namespace {

QImage ToPixel32(QImage image)
{
    const QImage::Format target =
        image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (image.format() != target)
        image.convertTo(target);
    return image;
}

QImage Decode(const QByteArray& content, PictureFormat format, WorkProgress& progress)
{
    switch (format) {
    case PictureFormat::Png:
        CheckPngStructure(content);
        return DecodePng(content, progress);
    case PictureFormat::Bmp: {
        const BmpFacts bmp = CheckBmpStructure(content);
        if (!bmp.runLengthEncoded)
            return ReadWithQt(content, format);
        // Run lengths may end early or skip pixels; those get palette entry 0, as in
        // Windows, instead of the heap's leftovers.
        QImage canvas(bmp.size, QImage::Format_Indexed8);
        canvas.fill(0);
        return ReadWithQt(content, format, std::move(canvas));
    }
    default:
        return ReadWithQt(content, format);
    }
}

void WriteFile(const QString& path, const QByteArray& content)
{
    if (const std::optional<QString> reason =
            WriteFileAtomically(path, content, FileAccess::Default))
        throw PictureError("Cannot save " + path.toStdString() + ": " + reason->toStdString());
}

} // namespace

QImage LoadPicture(const QString& path)
{
    WorkProgress unwatched;
    return LoadPicture(path, unwatched);
}

QImage LoadPicture(const QString& path, WorkProgress& progress)
{
    const QString extension = PictureExtension(path);
    std::optional<PictureFormat> format;
    if (!extension.isEmpty()) {
        format = FormatForExtension(extension);
        if (!format)
            throw PictureError("Unknown picture extension");
    }
    const QByteArray content = ReadRegularFile(path);
    if (!format)
        return DecodePicture(content, progress);
    QImage decoded = Decode(content, *format, progress);
    progress.ThrowIfCancelled();
    return ToPixel32(std::move(decoded));
}

QImage DecodePicture(const QByteArray& content, WorkProgress& progress)
{
    const std::optional<PictureFormat> format = FormatFromContent(content);
    if (!format)
        throw PictureError("Unknown picture format");
    QImage decoded = Decode(content, *format, progress);
    progress.ThrowIfCancelled();
    return ToPixel32(std::move(decoded));
}

QByteArray EncodePngFile(const QImage& picture, WorkProgress& progress)
{
    if (picture.isNull())
        throw PictureError("There is no picture to save");
    return EncodePng(ToPixel32(picture), progress);
}

void SavePicture(const QImage& picture, const QString& path)
{
    WorkProgress unwatched;
    SavePicture(picture, path, unwatched);
}

void SavePicture(const QImage& picture, const QString& path, WorkProgress& progress)
{
    const QString extension = PictureExtension(path);
    const bool png = extension == QLatin1String(".png");
    if (!png && extension != QLatin1String(".bmp"))
        throw PictureError("Unknown picture extension");
    if (picture.isNull())
        throw PictureError("There is no picture to save");

    const QImage pixels = ToPixel32(picture);
    const QByteArray content = png ? EncodePng(pixels, progress) : EncodeBmp(pixels);
    // The last point where stopping leaves every file as it was.
    progress.ThrowIfCancelled();
    WriteFile(path, content);
}

} // namespace velmoran
