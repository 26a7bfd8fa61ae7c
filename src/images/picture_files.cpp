#include "picture_files.h"

#include "atomic_file_write.h"
#include "bmp_encoder.h"
#include "bmp_structure.h"
#include "file_path.h"
#include "picture_bands.h"
#include "picture_error.h"
#include "picture_format.h"
#include "png_decoder.h"
#include "png_encoder.h"
#include "png_structure.h"
#include "qt_picture_reader.h"
#include "regular_file.h"
#include "save_names.h"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <utility>

namespace velmoran {
namespace {

// The parts of opening a file in the bar of its stage: decoding costs about four times what
// reading a file from the disk cache or converting the decoded picture costs.
constexpr std::uint64_t kReadingShare = 100;
constexpr std::uint64_t kDecodingShare = 400;
constexpr std::uint64_t kConvertingShare = 100;

QImage Decode(const QByteArray& content, PictureFormat format, WorkProgress& progress)
{
    switch (format) {
    case PictureFormat::Png:
        CheckPngStructure(content, progress);
        return DecodePng(content, progress);
    case PictureFormat::Bmp: {
        const BmpFacts bmp = CheckBmpStructure(content);
        if (!bmp.runLengthEncoded)
            return ReadWithQt(content, format, progress);
        // Run lengths may end early or skip pixels; those get palette entry 0, as in
        // Windows, instead of the heap's leftovers.
        QImage canvas(bmp.size, QImage::Format_Indexed8);
        canvas.fill(0);
        return ReadWithQt(content, format, progress, std::move(canvas));
    }
    default:
        return ReadWithQt(content, format, progress);
    }
}

void WriteFile(const std::filesystem::path& path, const QByteArray& content, ExistingFile existing)
{
    const std::optional<FileWriteError> error = WriteFileAtomically(path, content, FileAccess::Default, existing);
    if (!error)
        return;
    const std::string message = "Cannot save " + ReadablePath(path) + ": " + error->Reason();
    if (error->code == EEXIST && existing == ExistingFile::Keep)
        throw PictureFileExists(message);
    throw PictureError(message);
}

// The extension as the save names and formats know it; bytes that are not UTF-8 cannot be part
// of ".png" or ".bmp" whatever they turn into.
QString ExtensionOf(const std::filesystem::path& path)
{
    return PictureExtension(QString::fromStdString(path.filename().native()));
}

} // namespace

QImage LoadPicture(const QString& path)
{
    WorkProgress unwatched;
    return LoadPicture(path, unwatched);
}

QImage LoadPicture(const QString& path, WorkProgress& progress) { return LoadPicture(LocalPath(path), progress); }

QImage LoadPicture(const std::filesystem::path& path, WorkProgress& progress)
{
    const QString extension = ExtensionOf(path);
    std::optional<PictureFormat> format;
    if (!extension.isEmpty()) {
        format = FormatForExtension(extension);
        if (!format)
            throw PictureError("Unknown picture extension");
    }
    // Every part is made before the first counts, so that the bar only grows.
    WorkProgress reading(progress, kReadingShare);
    WorkProgress decoding(progress, kDecodingShare);
    WorkProgress converting(progress, kConvertingShare);
    const QByteArray content = ReadRegularFile(path, reading);
    if (!format) {
        format = FormatFromContent(content);
        if (!format)
            throw PictureError("Unknown picture format");
    }
    QImage decoded = Decode(content, *format, decoding);
    progress.ThrowIfCancelled();
    return ToPixel32(std::move(decoded), converting);
}

QImage DecodePicture(const QByteArray& content, WorkProgress& progress)
{
    const std::optional<PictureFormat> format = FormatFromContent(content);
    if (!format)
        throw PictureError("Unknown picture format");
    WorkProgress decoding(progress, kDecodingShare);
    WorkProgress converting(progress, kConvertingShare);
    QImage decoded = Decode(content, *format, decoding);
    progress.ThrowIfCancelled();
    return ToPixel32(std::move(decoded), converting);
}

QByteArray EncodePngFile(const QImage& picture, WorkProgress& progress)
{
    if (picture.isNull())
        throw PictureError("There is no picture to save");
    WorkProgress converting(progress, 0);
    return EncodePng(ToPixel32(picture, converting), progress);
}

void SavePicture(const QImage& picture, const QString& path)
{
    WorkProgress unwatched;
    SavePicture(picture, path, unwatched);
}

void SavePicture(const QImage& picture, const QString& path, WorkProgress& progress)
{
    SavePicture(picture, LocalPath(path), progress, ExistingFile::Replace);
}

void SavePicture(const QImage& picture, const std::filesystem::path& path, WorkProgress& progress,
                 ExistingFile existing)
{
    const QString extension = ExtensionOf(path);
    const bool png = extension == QLatin1String(".png");
    if (!png && extension != QLatin1String(".bmp"))
        throw PictureError("Unknown picture extension");
    if (picture.isNull())
        throw PictureError("There is no picture to save");

    // Pictures to save are in a Pixel32 form already but for a rare caller: the conversion
    // may stop, and takes no room in the bar.
    WorkProgress converting(progress, 0);
    const QImage pixels = ToPixel32(picture, converting);
    const QByteArray content = png ? EncodePng(pixels, progress) : EncodeBmp(pixels, progress);
    // The last point where stopping leaves every file as it was.
    progress.ThrowIfCancelled();
    WriteFile(path, content, existing);
}

} // namespace velmoran
