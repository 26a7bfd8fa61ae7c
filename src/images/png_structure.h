#pragma once
// Checks on a PNG file's chunk layout made before any decoder sees it.

#include <QByteArrayView>

#include "picture_source.h"
#include "work_progress.h"

namespace velmoran {

// Throws PictureError unless the content starts with the PNG signature and an IHDR chunk whose
// size CheckPictureSize accepts, at least one image data chunk comes before the end chunk, and
// every chunk header's length fits in the file. A length is
// checked before anything trusts it: a 44-byte file whose text chunk claims 2 GB would otherwise
// make a decoder reserve that much.
void CheckPngStructure(QByteArrayView content);
// The same; a file of millions of tiny chunks takes a while, so throws WorkCancelled between
// two runs of chunks when `progress` is cancelled. Counts nothing.
void CheckPngStructure(QByteArrayView content, WorkProgress& progress);
// The same for a file that is not in memory: only the chunk headers are read, each where it
// lies, so the pixel data is read once, by the decoder.
void CheckPngStructure(PictureSource& source, WorkProgress& progress);

} // namespace velmoran
