#include "picture_files.h"

#include "atomic_file_write.h"
#include "bmp_encoder.h"
#include "bmp_structure.h"
#include "file_path.h"
#include "path_text.h"
#include "picture_bands.h"
#include "picture_error.h"
#include "picture_format.h"
#include "picture_memory.h"
#include "png_decoder.h"
#include "png_encoder.h"
#include "png_structure.h"
#include "qt_picture_reader.h"
#include "regular_file.h"
#include "save_names.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace velmoran {
namespace {

// The parts of opening a file in the bar of its stage: decoding costs about four times what
// reading a file from the disk cache or converting the decoded picture costs.
constexpr std::uint64_t kReadingShare = 100;
constexpr std::uint64_t kDecodingShare = 400;
constexpr std::uint64_t kConvertingShare = 100;

QImage DecodeAs(PictureSource& source, PictureFormat format, WorkProgress& reading, WorkProgress& decoding,
                PictureMemory* memory, const PictureSizeListener& toldSize)
{
    switch (format) {
    case PictureFormat::Png:
        CheckPngStructure(source, decoding);
        return DecodePng(source, reading, decoding, memory, toldSize);
    case PictureFormat::Bmp: {
        const BmpFacts bmp = CheckBmpStructure(source);
        if (!bmp.runLengthEncoded)
            return ReadWithQt(source, format, decoding, QImage(), toldSize);
        // Run lengths may end early or skip pixels; those get palette entry 0, as in
        // Windows, instead of the heap's leftovers.
        QImage canvas(bmp.size, QImage::Format_Indexed8);
        canvas.fill(0);
        return ReadWithQt(source, format, decoding, std::move(canvas), toldSize);
    }
    default:
        return ReadWithQt(source, format, decoding, QImage(), toldSize);
    }
}

// The format told by the first bytes, for a file whose name does not tell it.
std::optional<PictureFormat> FormatOfContent(PictureSource& source)
{
    std::array<char, 32> start{};
    const std::size_t held = source.ReadAt(0, start);
    return FormatFromContent(QByteArrayView(start.data(), static_cast<qsizetype>(held)));
}

QImage Decode(PictureSource& source, PictureFormat format, WorkProgress& progress, PictureMemory* memory,
              const PictureSizeListener& toldSize = {})
{
    // A PNG is read as it is decoded, and each counts on its own; Qt's readers count only the
    // bytes they take. Every part is made before the first counts, so that the bar only grows.
    const bool png = format == PictureFormat::Png;
    WorkProgress reading(progress, png ? kReadingShare : 0);
    WorkProgress decoding(progress, png ? kDecodingShare : kReadingShare + kDecodingShare);
    WorkProgress converting(progress, kConvertingShare);
    QImage decoded = DecodeAs(source, format, reading, decoding, memory, toldSize);
    progress.ThrowIfCancelled();
    return ToPixel32(std::move(decoded), converting);
}

void WriteFile(const std::filesystem::path& path, const std::function<void(ByteSink&)>& produce, ExistingFile existing)
{
    const std::optional<FileWriteError> error = WriteFileAtomicallyAsMade(path, produce, FileAccess::Default, existing);
    if (!error)
        return;
    const std::string message = "Cannot save " + ReadablePath(path) + ": " + error->Reason();
    const std::string fault = "cannot be saved: " + error->Reason();
    if (error->code == EEXIST && existing == ExistingFile::Keep)
        throw PictureFileExists(message, fault);
    throw PictureError(message, fault);
}

// The extension as the save names and formats know it; bytes that are not UTF-8 cannot be part
// of ".png" or ".bmp" whatever they turn into.
QString ExtensionOf(const std::filesystem::path& path)
{
    return PictureExtension(QString::fromStdString(path.filename().native()));
}

// Pictures to save are in a Pixel32 form already but for a rare caller: the conversion may stop,
// and takes no room in the bar.
QImage PixelsToSave(const QImage& picture, WorkProgress& progress)
{
    if (picture.isNull())
        throw PictureError("There is no picture to save");
    WorkProgress converting(progress, 0);
    return ToPixel32(picture, converting);
}

} // namespace

QImage LoadPicture(const QString& path)
{
    WorkProgress unwatched;
    return LoadPicture(path, unwatched);
}

QImage LoadPicture(const QString& path, WorkProgress& progress) { return LoadPicture(path, progress, {}); }

QImage LoadPicture(const QString& path, WorkProgress& progress, const PictureSizeListener& toldSize)
{
    return LoadPicture(PathOfText(path), progress, nullptr, toldSize);
}

QImage LoadPicture(const std::filesystem::path& path, WorkProgress& progress)
{
    return LoadPicture(path, progress, nullptr);
}

QImage LoadPicture(const std::filesystem::path& path, WorkProgress& progress, PictureMemory* memory,
                   const PictureSizeListener& toldSize)
{
    const QString extension = ExtensionOf(path);
    std::optional<PictureFormat> format;
    if (!extension.isEmpty()) {
        format = FormatForExtension(extension);
        if (!format)
            throw PictureError("Unknown picture extension");
    }
    RegularFile file(path);
    if (!format) {
        format = FormatOfContent(file);
        if (!format)
            throw PictureError("Unknown picture format");
    }
    return Decode(file, *format, progress, memory, toldSize);
}

QImage DecodePicture(const QByteArray& content, WorkProgress& progress)
{
    MemoryPictureSource source(content);
    const std::optional<PictureFormat> format = FormatOfContent(source);
    if (!format)
        throw PictureError("Unknown picture format");
    return Decode(source, *format, progress, nullptr);
}

void WritePngFile(const QImage& picture, ByteSink& sink, WorkProgress& progress)
{
    WritePng(PixelsToSave(picture, progress), sink, progress);
}

void SavePicture(const QImage& picture, const QString& path)
{
    WorkProgress unwatched;
    SavePicture(picture, path, unwatched);
}

void SavePicture(const QImage& picture, const QString& path, WorkProgress& progress)
{
    SavePicture(picture, PathOfText(path), progress, ExistingFile::Replace);
}

void SavePicture(const QImage& picture, const std::filesystem::path& path, WorkProgress& progress,
                 ExistingFile existing)
{
    const QString extension = ExtensionOf(path);
    const bool png = extension == QLatin1String(".png");
    if (!png && extension != QLatin1String(".bmp"))
        throw PictureError("Unknown picture extension");
    const QImage pixels = PixelsToSave(picture, progress);
    // Written as it is made; stopping at any point before the file is complete leaves every
    // file as it was.
    WriteFile(path, [&](ByteSink& sink) {
        if (png)
            WritePng(pixels, sink, progress);
        else
            WriteBmp(pixels, sink, progress);
    }, existing);
}

} // namespace velmoran
