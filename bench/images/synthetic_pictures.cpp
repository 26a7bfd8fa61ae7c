/*
 * Builds three kinds of opaque 32-bit test picture from a seed: shaded photo-like gradients,
 * midpoint-displacement plasma and a page of glyph text. Each public builder creates its own Noise
 * and passes it through its helpers, so no state outlives a call. Pixels depend on the order and
 * number of draws: one extra or reordered draw changes everything drawn after it. The photo and
 * plasma builders work in floats and go through ToByte before packing, while the text builder
 * blends integer ink into paper colours.
 */
#include "synthetic_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace velmoran::bench {
namespace {

// A 32-bit xorshift generator: small, fast and fully determined by its seed, which suits pictures
// that need several draws per pixel.
class Noise {
public:
    // Zero is a fixed point of the xorshift steps, so the low bit is forced on. Seeds 6 and 7
    // therefore give the same sequence.
    explicit Noise(std::uint32_t seed) : state_(seed | 1u) {}

    std::uint32_t Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    // Roughly normal, mean 0, standard deviation about `spread`.
    float Gaussian(float spread)
    {
        // One draw supplies three bytes, whose sum has a standard deviation of about 128, hence
        // the divisor. The result is bounded: a spread of 3 stays within about -8.9 to 9.
        const std::uint32_t r = Next();
        const int sum = static_cast<int>(r & 0xFF) + static_cast<int>((r >> 8) & 0xFF) +
                        static_cast<int>((r >> 16) & 0xFF) - 3 * 127;
        return static_cast<float>(sum) * spread / 128.0f;
    }

    // Keeps 24 bits, which a float holds exactly, so the result is at least -0.5 and stays below
    // 0.5.
    float Uniform() { return static_cast<float>(Next() >> 8) / 16777216.0f - 0.5f; }

private:
    std::uint32_t state_;
};

std::uint32_t ToByte(float value)
{
    // Clamping comes before the rounding half: 255 becomes 255.5 and truncates to 255, so a
    // channel cannot spill into its neighbour when shifted and ORed.
    return static_cast<std::uint32_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
}

// Samples a sine once per column or row, with the period in pixels, so the per-pixel loop only
// adds table entries.
std::vector<float> Wave(int length, float period, float amplitude, float phase)
{
    std::vector<float> wave(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i)
        wave[static_cast<std::size_t>(i)] =
            amplitude * std::sin(6.2831853f * static_cast<float>(i) / period + phase);
    return wave;
}

// One channel of midpoint displacement on a (2^k + 1)-square grid, cropped to width x height.
std::vector<float> PlasmaChannel(int width, int height, Noise& noise)
{
    // The smallest power of two covering the longer side, so that every step halves evenly: 6000
    // gives 8192 and a grid of 8193 x 8193 floats.
    int size = 1;
    while (size < std::max(width, height))
        size *= 2;
    const int n = size + 1;
    std::vector<float> grid(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    auto at = [&](int x, int y) -> float& {
        return grid[static_cast<std::size_t>(y) * static_cast<std::size_t>(n) +
                    static_cast<std::size_t>(x)];
    };
    at(0, 0) = at(size, 0) = at(0, size) = at(size, size) = 128.0f;
    float amplitude = 200.0f;
    // Each pass halves the spacing and damps the noise: offsets reach 100 either way in the first
    // pass, 70 in the second. Values may leave 0 to 255; ToByte clamps them later.
    for (int step = size; step > 1; step /= 2, amplitude *= 0.7f) {
        const int half = step / 2;
        // Square centres come first, from their four corners, because the edge midpoints below
        // average these centres too.
        for (int y = half; y < n; y += step)
            for (int x = half; x < n; x += step)
                at(x, y) = (at(x - half, y - half) + at(x + half, y - half) +
                            at(x - half, y + half) + at(x + half, y + half)) / 4.0f +
                           amplitude * noise.Uniform();
        // Visits the edge midpoints, whose start alternates by row: with size 4 and half 2, row 0
        // takes x = 2, row 2 takes x = 0 and 4, and row 4 takes x = 2.
        for (int y = 0; y < n; y += half)
            for (int x = (y / half) % 2 == 0 ? half : 0; x < n; x += step) {
                float sum = 0.0f;
                int count = 0;
                // Points on the grid's border have three neighbours instead of four, so the sum is
                // divided by the number found.
                if (x >= half) { sum += at(x - half, y); ++count; }
                if (x + half < n) { sum += at(x + half, y); ++count; }
                if (y >= half) { sum += at(x, y - half); ++count; }
                if (y + half < n) { sum += at(x, y + half); ++count; }
                at(x, y) = sum / static_cast<float>(count) + amplitude * noise.Uniform();
            }
    }
    std::vector<float> channel(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            channel[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)] = at(x, y);
    return channel;
}

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 13;
constexpr int kGlyphs = 60;
using Glyph = std::array<std::uint8_t, kGlyphWidth * kGlyphHeight>; // ink, 0 to 255

// Strokes on a coarse grid, with half-ink on the pixels beside them, as font smoothing leaves.
Glyph MakeGlyph(Noise& noise)
{
    Glyph ink{};
    const int top = (noise.Next() % 3 == 0) ? 1 : 4; // ascenders on a third of the glyphs
    // The last two rows and the outer columns get no strokes, which keeps adjacent letters apart.
    for (int y = top; y < kGlyphHeight - 2; ++y)
        for (int x = 1; x < kGlyphWidth - 2; ++x)
            if (noise.Next() % 5 < 2)
                ink[static_cast<std::size_t>(y * kGlyphWidth + x)] = 255;
    Glyph smoothed = ink;
    for (int y = 0; y < kGlyphHeight; ++y)
        for (int x = 1; x < kGlyphWidth - 1; ++x) {
            auto& at = smoothed[static_cast<std::size_t>(y * kGlyphWidth + x)];
            // Reads the unsmoothed strokes, so smoothing does not spread from pixel to pixel. One
            // inked neighbour gives 85, two give 170.
            const int beside = ink[static_cast<std::size_t>(y * kGlyphWidth + x - 1)] +
                               ink[static_cast<std::size_t>(y * kGlyphWidth + x + 1)];
            at = static_cast<std::uint8_t>(std::max<int>(at, beside / 3));
        }
    return smoothed;
}

// Clips to the picture, so a rectangle may overhang any edge.
void FillRect(QImage& picture, int left, int top, int width, int height, std::uint32_t colour)
{
    for (int y = std::max(0, top); y < std::min(picture.height(), top + height); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
        for (int x = std::max(0, left); x < std::min(picture.width(), left + width); ++x)
            row[x] = colour;
    }
}

} // namespace

QImage MakeDrawingLikePicture(int width, int height, std::uint32_t seed)
{
    Noise noise(seed);
    // The glyphs are drawn once and reused for the whole page, which is what makes the text repeat
    // byte for byte.
    std::vector<Glyph> glyphs(kGlyphs);
    for (Glyph& glyph : glyphs)
        glyph = MakeGlyph(noise);

    constexpr int kToolbarHeight = 48;
    constexpr int kLineHeight = 18;
    const int panelWidth = width / 6;
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(0xFFFFFFFFu);
    FillRect(picture, 0, 0, width, kToolbarHeight, 0xFFE8E8ECu);
    for (int x = 8; x + 32 < width; x += 40)
        FillRect(picture, x, 8, 32, 32, noise.Next() % 2 ? 0xFF3C78C8u : 0xFFD0D4DAu);
    FillRect(picture, 0, kToolbarHeight, panelWidth, height - kToolbarHeight, 0xFFF4F4F6u);
    FillRect(picture, panelWidth, kToolbarHeight, 1, height - kToolbarHeight, 0xFFC0C0C4u);

    const int textLeft = panelWidth + 24;
    // The bound keeps all 13 glyph rows inside the picture for the unclipped writes below.
    for (int top = kToolbarHeight + 12; top + kGlyphHeight < height; top += kLineHeight) {
        const bool highlighted = noise.Next() % 40 == 0;
        const std::uint32_t paper = highlighted ? 0xFFCCE0FFu : 0xFFFFFFFFu;
        if (highlighted)
            FillRect(picture, textLeft, top - 2, width - textLeft - 24, kLineHeight, paper);
        // Gives a ragged right margin: at width 6000 lines end between 3977 and 5976. The width
        // must be at least 3, or the divisor is zero.
        const int lineEnd = width - 24 - static_cast<int>(noise.Next() % static_cast<std::uint32_t>(width / 3));
        for (int x = textLeft; x + kGlyphWidth < lineEnd;) {
            // Words have 2 to 9 letters, cut short where the line ends.
            const int letters = 2 + static_cast<int>(noise.Next() % 8);
            for (int i = 0; i < letters && x + kGlyphWidth < lineEnd; ++i, x += kGlyphWidth) {
                const Glyph& glyph = glyphs[noise.Next() % kGlyphs];
                for (int gy = 0; gy < kGlyphHeight; ++gy) {
                    auto* row = reinterpret_cast<std::uint32_t*>(picture.scanLine(top + gy));
                    for (int gx = 0; gx < kGlyphWidth; ++gx) {
                        const std::uint32_t ink = glyph[static_cast<std::size_t>(gy * kGlyphWidth + gx)];
                        // Moves a channel from paper towards 0x20 as ink grows: 85 on white gives
                        // 255 - 74 = 181. The unsigned arithmetic needs paper channels of at least
                        // 0x20.
                        const auto blend = [&](int shift) {
                            const std::uint32_t p = (paper >> shift) & 0xFF;
                            return (p - (p - 0x20) * ink / 255) << shift;
                        };
                        row[x + gx] = 0xFF000000u | blend(16) | blend(8) | blend(0);
                    }
                }
            }
            x += kGlyphWidth; // a space
        }
    }
    return picture;
}

QImage MakePhotoLikePicture(int width, int height, std::uint32_t seed)
{
    Noise noise(seed);
    const std::vector<float> columnShade = Wave(width, 2300.0f, 50.0f, 0.3f);
    const std::vector<float> columnDetail = Wave(width, 170.0f, 12.0f, 1.1f);
    const std::vector<float> rowShade = Wave(height, 1900.0f, 45.0f, 2.0f);
    const std::vector<float> rowDetail = Wave(height, 230.0f, 10.0f, 0.7f);
    const std::vector<float> columnTint = Wave(width, 3100.0f, 25.0f, 0.0f);
    const std::vector<float> rowTint = Wave(height, 2700.0f, 25.0f, 1.5f);

    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
        const auto yi = static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x) {
            const auto xi = static_cast<std::size_t>(x);
            // The detail term multiplies the two waves into a patchwork of light and dark spots;
            // dividing by 10 cancels the row wave's amplitude, leaving at most 12 levels.
            const float light = 120.0f + columnShade[xi] + rowShade[yi] +
                                columnDetail[xi] * rowDetail[yi] / 10.0f;
            // Separate statements fix the order of the three noise draws; within one expression it
            // could vary between compilers.
            const float red = light + columnTint[xi] + noise.Gaussian(3.0f);
            const float green = light * 0.92f + noise.Gaussian(3.0f);
            const float blue = light * 0.8f + rowTint[yi] + noise.Gaussian(3.0f);
            row[x] = 0xFF000000u | (ToByte(red) << 16) | (ToByte(green) << 8) | ToByte(blue);
        }
    }
    return picture;
}

QImage MakePlasmaPicture(int width, int height, std::uint32_t seed)
{
    Noise noise(seed);
    QImage picture(width, height, QImage::Format_RGB32);
    // Colour bits must start at zero because each channel is ORed in, while the alpha byte is
    // already set.
    picture.fill(0xFF000000u);
    for (int shift : {16, 8, 0}) {
        // The shared generator runs on from channel to channel, so the three planes differ.
        const std::vector<float> channel = PlasmaChannel(width, height, noise);
        const float* value = channel.data();
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
            for (int x = 0; x < width; ++x)
                row[x] |= ToByte(*value++) << shift;
        }
    }
    return picture;
}

} // namespace velmoran::bench
