#pragma once
// The keyless walk: row by row from the top-left pixel, each row left to right. Its keystream is
// never seeded, so every field is stored as its bare bits and anyone can read the frame.

#include "stegano.h"

namespace velmoran {

class TNaiveStegano : public TStegano {
public:
    explicit TNaiveStegano(WorkingBitmap& bitmap);

    Pixel32* NextPixel() override;

    // A third of the pixel count, rounded down.
    std::int32_t Capacity() const override;
    static std::int32_t CapacityOf(std::int64_t pixelCount) noexcept;

protected:
    std::size_t WriteGroups(std::span<const std::uint8_t> groups) override;
    std::size_t ReadGroups(std::span<std::uint8_t> groups) override;

private:
    // Hands the next `count` pixels of the walk to visit(run, done, length) as runs within a
    // row, the pixels done before a run counted by `done`; returns how many pixels it handed.
    template <class Visit>
    std::size_t WalkRuns(std::size_t count, Visit visit);

    std::int32_t X = 0; // column of the next pixel
    std::int32_t Y = 0; // row of the next pixel
};

} // namespace velmoran
