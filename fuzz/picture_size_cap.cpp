#include "picture_size_cap.h"

#include "bmp_structure.h"
#include "picture_error.h"
#include "picture_format.h"
#include "picture_source.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdint>
#include <optional>

namespace velmoran {
namespace {

bool SmallEnough(long long width, long long height)
{
    // Each side first, so that the product cannot overflow.
    return width <= kMaxFuzzedPicturePixels && height <= kMaxFuzzedPicturePixels &&
           width * height <= kMaxFuzzedPicturePixels;
}

std::uint32_t BigEndian32(const QByteArray& content, qsizetype at)
{
    std::uint32_t value = 0;
    for (qsizetype i = at; i < at + 4; ++i)
        value = value << 8 | static_cast<std::uint8_t>(content[i]);
    return value;
}

} // namespace

bool SmallEnoughToFuzz(const QByteArray& content)
{
    const std::optional<PictureFormat> format = FormatFromContent(content);
    if (!format)
        return true;
    // PNG files never reach Qt's reader, whose libpng trusts chunk lengths the program's own
    // checks refuse: the size is read from the header chunk as the program's decoder reads it.
    if (*format == PictureFormat::Png) {
        constexpr qsizetype kPngHeaderEnd = 24;
        return content.size() < kPngHeaderEnd || SmallEnough(BigEndian32(content, 16), BigEndian32(content, 20));
    }
    // A BMP's size as the program's own header check reads it: Qt's reader does not tell it for
    // every file it decodes, such as a run-length file of rows stored top-down.
    if (*format == PictureFormat::Bmp) {
        try {
            MemoryPictureSource source(content);
            const BmpFacts facts = CheckBmpStructure(source);
            return SmallEnough(facts.size.width(), facts.size.height());
        } catch (const PictureError&) {
            return true;
        }
    }
    QByteArray copy = content;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, QtFormatName(*format));
    const QSize claimed = reader.size();
    if (!claimed.isValid())
        return true;
    return SmallEnough(claimed.width(), claimed.height());
}

} // namespace velmoran
