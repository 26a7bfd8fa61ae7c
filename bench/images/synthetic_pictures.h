#pragma once
// Reproducible large pictures for the benchmarks of picture files.

#include <QImage>

#include <cstdint>

namespace velmoran::bench {

// Smooth shading and colour gradients with sensor-like noise of a few levels in every
// channel: compresses about as well as a camera photo.
QImage MakePhotoLikePicture(int width, int height, std::uint32_t seed);

// A screenshot of text: lines of words in a few dozen anti-aliased glyphs, black on white,
// beside a toolbar and a side panel in flat colours. Its repeats lie a glyph or a line apart,
// which only a compressor that looks far back finds.
QImage MakeDrawingLikePicture(int width, int height, std::uint32_t seed);

// A plasma fractal (midpoint displacement, each channel on its own): detail at every scale,
// the hard case for a PNG compressor.
QImage MakePlasmaPicture(int width, int height, std::uint32_t seed);

} // namespace velmoran::bench
