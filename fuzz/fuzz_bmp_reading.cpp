// BMP files: the header checks, then the decoding of what passes them, run-length pictures
// onto a cleared canvas; both read the file where they need it, as from a file on disk.

#include "fuzz_check.h"
#include "bmp_structure.h"
#include "picture_error.h"
#include "picture_files.h"
#include "picture_size_cap.h"
#include "picture_source.h"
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
    BmpFacts facts;
    try {
        MemoryPictureSource source(content);
        facts = CheckBmpStructure(source);
    } catch (const PictureError&) {
        return 0;
    }
    try {
        WorkProgress unwatched;
        const QImage picture = DecodePicture(content, unwatched);
        FuzzCheck(picture.size() == facts.size, "a BMP decodes to the size its header gives");
    } catch (const PictureError&) {
    }
    return 0;
}
