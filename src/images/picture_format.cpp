/*
 * Identifies a picture's format through two constant tables, one of extensions and one of leading
 * bytes, and turns a format into the name Qt's readers use. Both lookups take the first entry that
 * matches and give nullopt when none does, which LoadPicture reports as an unknown extension or
 * format.
 */
#include "picture_format.h"

#include <array>
#include <string_view>

namespace velmoran {
namespace {

struct ExtensionEntry {
    std::string_view extension;
    PictureFormat format;
};

// The count must equal the number of entries: a larger one would leave an entry with an empty
// extension and format Png.
constexpr std::array<ExtensionEntry, 16> kExtensions{{
    {".png", PictureFormat::Png},   {".xpm", PictureFormat::Xpm},   {".bmp", PictureFormat::Bmp},
    {".cur", PictureFormat::Cur},   {".ico", PictureFormat::Ico},   {".icns", PictureFormat::Icns},
    {".jpeg", PictureFormat::Jpeg}, {".jpg", PictureFormat::Jpeg},  {".jpe", PictureFormat::Jpeg},
    {".jfif", PictureFormat::Jpeg}, {".tif", PictureFormat::Tiff},  {".tiff", PictureFormat::Tiff},
    {".gif", PictureFormat::Gif},   {".pbm", PictureFormat::Pnm},   {".pgm", PictureFormat::Pnm},
    {".ppm", PictureFormat::Pnm},
}};

struct Signature {
    // Built from sv literals, which carry their length: "\0\0\1\0" keeps its 4 bytes, where a
    // plain C string would end at the first zero and, being empty, match any content.
    std::string_view bytes;
    PictureFormat format;
};

using namespace std::string_view_literals;

// Each signature is a prefix of every file of its format. PNM files start with "P", a digit
// from 1 to 6 and white space or a comment, which IsPnmHeader checks.
constexpr std::array<Signature, 11> kSignatures{{
    {"\x89PNG\r\n\x1A\n"sv, PictureFormat::Png},
    {"/* XPM */"sv, PictureFormat::Xpm},
    {"BM"sv, PictureFormat::Bmp},
    {"\0\0\2\0"sv, PictureFormat::Cur},
    {"\0\0\1\0"sv, PictureFormat::Ico},
    {"icns"sv, PictureFormat::Icns},
    {"\xFF\xD8\xFF"sv, PictureFormat::Jpeg},
    {"II*\0"sv, PictureFormat::Tiff},
    {"MM\0*"sv, PictureFormat::Tiff},
    {"GIF87a"sv, PictureFormat::Gif},
    {"GIF89a"sv, PictureFormat::Gif},
}};

// The size test comes first because it guards the three indexes: "P6\n" passes, while "P7\n" and a
// bare "P6" do not.
bool IsPnmHeader(QByteArrayView content)
{
    return content.size() >= 3 && content[0] == 'P' && content[1] >= '1' && content[1] <= '6' &&
           (content[2] == ' ' || content[2] == '\t' || content[2] == '\n' || content[2] == '\r' ||
            content[2] == '#');
}

} // namespace

std::optional<PictureFormat> FormatForExtension(const QString& extension)
{
    // The comparison is exact, so ".PNG" or "png" finds nothing.
    for (const ExtensionEntry& entry : kExtensions) {
        if (extension == QLatin1String(entry.extension.data(),
                                       static_cast<qsizetype>(entry.extension.size())))
            return entry.format;
    }
    return std::nullopt;
}

std::optional<PictureFormat> FormatFromContent(QByteArrayView content)
{
    for (const Signature& signature : kSignatures) {
        const QByteArrayView bytes(signature.bytes.data(),
                                   static_cast<qsizetype>(signature.bytes.size()));
        // Content shorter than a signature does not match it, so an empty file falls through to
        // nullopt.
        if (content.startsWith(bytes))
            return signature.format;
    }
    if (IsPnmHeader(content))
        return PictureFormat::Pnm;
    return std::nullopt;
}

const char* QtFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Png: return "png";
    case PictureFormat::Xpm: return "xpm";
    case PictureFormat::Bmp: return "bmp";
    case PictureFormat::Cur: return "cur";
    case PictureFormat::Ico: return "ico";
    case PictureFormat::Icns: return "icns";
    case PictureFormat::Jpeg: return "jpeg";
    case PictureFormat::Tiff: return "tiff";
    case PictureFormat::Gif: return "gif";
    // One name stands for .pbm, .pgm and .ppm alike, since the tables fold them into Pnm.
    case PictureFormat::Pnm: return "ppm";
    }
    return "";
}

} // namespace velmoran
