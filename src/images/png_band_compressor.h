#pragma once
// The image data of a PNG file, compressed a band of rows at a time on both cores. Each band is
// filtered and compressed on its own and ends on a byte boundary (a sync flush), so that the
// pieces, joined in order, make one zlib stream, the way parallel gzip tools join theirs; their
// checksums combine into the stream's.

#include <QImage>

#include "work_progress.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace velmoran {

// Rows per band for rows of rowBytes filtered bytes: about a megabyte, compressed in a few
// milliseconds, so that a cancel takes effect at once.
int RowsPerPngBand(std::size_t rowBytes);

// Calls take, on this thread and in order, with the successive pieces of the zlib stream of
// the picture's filtered rows (its header in the first, its checksum in the last); the picture
// is Format_RGB32 or Format_ARGB32, written as RGB or RGBA bytes by alpha. At most a few bands
// wait for take at any time. Counts rows into `progress` and throws WorkCancelled between bands;
// an exception of take ends the work and passes on.
void CompressPngRows(const QImage& picture, bool alpha, int rowsPerBand, WorkProgress& progress,
                     const std::function<void(const std::vector<std::uint8_t>& piece)>& take);

} // namespace velmoran
