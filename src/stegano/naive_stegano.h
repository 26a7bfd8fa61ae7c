#pragma once
// The keyless walk: row by row from the top-left pixel, each row left to right. Its keystream is
// never seeded, so every field is stored as its bare bits and anyone can read the frame.

#include "stegano.h"

namespace velmoran {

class TNaiveStegano : public TStegano {
public:
    explicit TNaiveStegano(WorkingBitmap& bitmap);

    // A third of the pixel count, rounded down.
    std::int32_t Capacity() const override;

protected:
    std::size_t NextPixels(std::span<Pixel32*> pixels) override;

private:
    std::int32_t X = 0; // column of the next pixel
    std::int32_t Y = 0; // row of the next pixel
};

} // namespace velmoran
