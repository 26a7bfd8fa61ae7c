#pragma once
// Checks on a BMP file's headers made before Qt's reader sees it.

#include "picture_source.h"

#include <QSize>

namespace velmoran {

struct BmpFacts {
    QSize size;
    // Run-length compressed (RLE8, RLE4): such a file may leave pixels unwritten on purpose.
    bool runLengthEncoded = false;
};

// Throws PictureError unless the headers are complete, the size is one CheckPictureSize
// accepts, and the pixel data the headers declare lies inside the file. Qt's reader fills
// the rows of a truncated file, or of one whose pixel offset points past its end, with
// whatever the heap held, and a later save would write that memory out. Only the headers are
// read.
BmpFacts CheckBmpStructure(PictureSource& source);

} // namespace velmoran
