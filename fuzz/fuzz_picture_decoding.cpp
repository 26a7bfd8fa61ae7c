// Picture files of any format, as a picture that comes through a pipe is opened: the format
// told by the content, then the program's checks and decoders or Qt's readers.

#include "fuzz_check.h"
#include "picture_error.h"
#include "picture_files.h"
#include "picture_size_cap.h"
#include "work_progress.h"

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
        WorkProgress unwatched;
        const QImage picture = DecodePicture(content, unwatched);
        FuzzCheck(!picture.isNull(), "a decoded picture is not empty");
        FuzzCheck(picture.format() == QImage::Format_ARGB32 || picture.format() == QImage::Format_RGB32,
                  "a decoded picture is in the Pixel32 form");
    } catch (const PictureError&) {
    }
    return 0;
}
