#pragma once
// The PNG row filters, and the choice of one filter per row.

#include <cstddef>
#include <cstdint>

namespace velmoran {

// Writes the filter type byte and the filtered bytes of one row to out (1 + rowBytes bytes).
// raw and previous hold rowBytes bytes each (previous all zero for the first row); bpp is the
// number of bytes per pixel. The filter chosen is the one whose output has the smallest sum of
// absolute values, read as signed bytes: the usual heuristic that keeps the compressor's work
// small, since filtered photo rows are mostly values near zero.
void FilterRow(const std::uint8_t* raw, const std::uint8_t* previous, std::size_t rowBytes,
               std::size_t bpp, std::uint8_t* out, std::uint8_t* scratch);

// Bytes of scratch space FilterRow needs for a row of rowBytes bytes.
constexpr std::size_t FilterScratchBytes(std::size_t rowBytes) { return 4 * rowBytes; }

} // namespace velmoran
