#pragma once
// A pass that writes every row of one picture from the same row of another, or of itself: the
// rows in two bands on two cores for a large picture, counted into the progress as they go.

#include "pixel32.h"
#include "side_by_side.h"
#include "work_progress.h"
#include "working_bitmap.h"

#include <cstdint>

namespace velmoran {

// pass(source, row, width) writes row `row` of `to` from row `source` of `from`; the two may be
// the same pixels. Throws WorkCancelled when `progress` is cancelled.
template <class Pass>
void PassRows(WorkingBitmap& from, WorkingBitmap& to, WorkProgress& progress, Pass pass)
{
    // Rows done between two looks at the progress.
    constexpr int kRowsPerStep = 64;
    const int width = from.Width();
    progress.AddTotal(static_cast<std::uint64_t>(from.Height()));
    ForEachRowBand(from.Height(), static_cast<long long>(width) * from.Height(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            pass(static_cast<const Pixel32*>(from.RowStart(y)), to.RowStart(y), width);
            if ((y - first + 1) % kRowsPerStep == 0 || y + 1 == end)
                progress.Advance(static_cast<std::uint64_t>((y - first) % kRowsPerStep + 1));
        }
    });
}

} // namespace velmoran
