#pragma once
// Wiping the hidden bits (the lowest bits of red, green and blue) of a picture in memory.

#include <QImage>

#include "work_progress.h"

#include <cstdint>
#include <random>

namespace velmoran {

// A source of uniform integers; RandomizeHiddenBits draws its seeds and values from it.
class UniformDraw {
public:
    virtual ~UniformDraw() = default;
    // A value in 0 .. bound - 1, bound > 0.
    virtual std::uint32_t Below(std::uint32_t bound) = 0;
};

// The source of one "Random clear" press: seeded from the clock when made, so two presses
// never repeat each other. Not for anything secret.
class ClockSeededDraw final : public UniformDraw {
public:
    ClockSeededDraw();
    std::uint32_t Below(std::uint32_t bound) override;

private:
    std::mt19937 engine_;
};

// Clears the three hidden bits of every pixel. The fourth byte is kept: it holds no hidden
// bits, and clearing it would turn a picture with alpha fully transparent (and leave an RGB32
// picture with a padding byte Qt does not expect). Images not in a Pixel32 form are unchanged.
void ZeroHiddenBits(QImage& image);
// The same, counting rows into `progress`; throws WorkCancelled, with the image part cleared,
// when it is cancelled.
void ZeroHiddenBits(QImage& image, WorkProgress& progress);

// A copy of the picture with its hidden bits cleared as ZeroHiddenBits clears them, made in the
// one pass that reads the picture and writes the copy; the picture given is unchanged. Counts
// rows into `progress` and throws WorkCancelled when it is cancelled.
QImage ZeroedHiddenBits(const QImage& image, WorkProgress& progress);

// Overwrites the hidden bits of n = W x H x 20 / 100 pixels with random values. Positions come
// from two Xorshift128 generators (columns, rows), each seeded from 16 draws of 0..255; each
// value is a draw of 0..7 written with WriteGroup, so the fourth byte is never touched.
// Positions may repeat; a later write wins. Images not in a Pixel32 form are unchanged.
void RandomizeHiddenBits(QImage& image, UniformDraw& draw);
// The same, counting writes into `progress`; throws WorkCancelled, with part of the writes
// done, when it is cancelled.
void RandomizeHiddenBits(QImage& image, UniformDraw& draw, WorkProgress& progress);

} // namespace velmoran
