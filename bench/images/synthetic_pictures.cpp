#include "synthetic_pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velmoran::bench {
namespace {

class Noise {
public:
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
        const std::uint32_t r = Next();
        const int sum = static_cast<int>(r & 0xFF) + static_cast<int>((r >> 8) & 0xFF) +
                        static_cast<int>((r >> 16) & 0xFF) - 3 * 127;
        return static_cast<float>(sum) * spread / 128.0f;
    }

    float Uniform() { return static_cast<float>(Next() >> 8) / 16777216.0f - 0.5f; }

private:
    std::uint32_t state_;
};

std::uint32_t ToByte(float value)
{
    return static_cast<std::uint32_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
}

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
    for (int step = size; step > 1; step /= 2, amplitude *= 0.7f) {
        const int half = step / 2;
        for (int y = half; y < n; y += step)
            for (int x = half; x < n; x += step)
                at(x, y) = (at(x - half, y - half) + at(x + half, y - half) +
                            at(x - half, y + half) + at(x + half, y + half)) / 4.0f +
                           amplitude * noise.Uniform();
        for (int y = 0; y < n; y += half)
            for (int x = (y / half) % 2 == 0 ? half : 0; x < n; x += step) {
                float sum = 0.0f;
                int count = 0;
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

} // namespace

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
            const float light = 120.0f + columnShade[xi] + rowShade[yi] +
                                columnDetail[xi] * rowDetail[yi] / 10.0f;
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
    picture.fill(0xFF000000u);
    for (int shift : {16, 8, 0}) {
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
