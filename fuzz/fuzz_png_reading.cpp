// PNG files: the chunk layout checks, then libspng's decoding of what passes them.

#include "fuzz_check.h"
#include "picture_error.h"
#include "picture_size_cap.h"
#include "png_decoder.h"
#include "png_structure.h"

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmoran;
    const QByteArray content = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!SmallEnoughToFuzz(content))
        return -1;
    try {
        CheckPngStructure(content);
    } catch (const PictureError&) {
        return 0;
    }
    try {
        const QImage picture = DecodePng(content);
        FuzzCheck(picture.format() == QImage::Format_ARGB32 || picture.format() == QImage::Format_RGB32,
                  "a decoded PNG is in the Pixel32 form");
    } catch (const PictureError&) {
    }
    return 0;
}
