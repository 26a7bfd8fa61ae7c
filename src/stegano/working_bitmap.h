#pragma once
// The picture form every hidden-data operation borrows: Width x Height pixels in rows that may
// lie anywhere in memory. Code asks for each row start and never assumes one stride, so a QImage,
// a test buffer with odd padding, or any other row storage is wrapped without copying.

#include "pixel32.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace velmoran {

class WorkingBitmap {
public:
    virtual ~WorkingBitmap() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // First pixel of row y, 0 <= y < Height(); row 0 is the top row.
    virtual Pixel32* RowStart(int y) = 0;
    // False for a view of pixels that someone else shares: an engine over it only reads, and
    // its Insert refuses before touching a pixel.
    virtual bool Writable() const { return true; }
};

// Rows given as a table of pointers; the storage belongs to whoever made the table.
class RowTableBitmap final : public WorkingBitmap {
public:
    RowTableBitmap(int width, std::vector<Pixel32*> rows)
        : width_(width), rows_(std::move(rows)) {}

    int Width() const override { return width_; }
    int Height() const override { return static_cast<int>(rows_.size()); }
    Pixel32* RowStart(int y) override { return rows_[static_cast<std::size_t>(y)]; }

private:
    int width_;
    std::vector<Pixel32*> rows_;
};

} // namespace velmoran
