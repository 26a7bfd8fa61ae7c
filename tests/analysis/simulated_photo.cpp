/*
 * Simulates a camera, so that the photos have noise like a sensor's and were never compressed. A
 * random scene in linear light is exposed through a colour mosaic, each pixel's two missing
 * colours are filled in from its neighbours, and the result is encoded into 8-bit values. Filling
 * in reads neighbours on all sides, so the whole exposure is finished first. Scene, exposure and
 * noise draw from one seeded engine in turn: a draw added, removed or moved changes everything
 * drawn after it.
 */
#include "simulated_photo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace velmoran::testing {
namespace {

using Colour = std::array<double, 3>; // linear red, green, blue; 1 fills the sensor

// Makes its numbers from the engine's bits directly. The standard fixes what mt19937_64 returns,
// but leaves the method of std::normal_distribution and its kin to each library.
class Randomness {
public:
    explicit Randomness(std::uint64_t seed) : engine_(seed) {}
    // The top 53 bits, as many as a double holds exactly, scaled to the range from 0 up to but not
    // including 1.
    double Uniform() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    double Between(double low, double high) { return low + (high - low) * Uniform(); }
    double Normal()
    {
        // The Box-Muller transform. Uniform() can return 0 but not 1, so 1 - Uniform() keeps the
        // logarithm away from 0.
        const double radius = std::sqrt(-2.0 * std::log(1.0 - Uniform()));
        return radius * std::cos(2.0 * std::numbers::pi * Uniform());
    }
    // Photon counts: Poisson, by its normal limit where that is as good.
    double Photons(double mean)
    {
        if (mean > 30)
            return std::max(0.0, std::round(mean + std::sqrt(mean) * Normal()));
        // Multiplies uniform numbers until the product falls to exp(-mean); the factors before
        // that are the count. A mean of 0 gives a limit of 1, which the first number is already
        // below, so the count is 0.
        const double limit = std::exp(-mean);
        double product = Uniform();
        int count = 0;
        while (product > limit) {
            product *= Uniform();
            ++count;
        }
        return count;
    }

private:
    std::mt19937_64 engine_;
};

// A texture with equal energy in every octave of spatial frequency, from a period of a few
// pixels to a few hundred: plane waves of random direction and phase at log-uniform frequencies.
class Texture {
public:
    Texture(Randomness& random, double strength)
    {
        for (Wave& wave : waves_) {
            // Drawn evenly in the logarithm, so periods of 3 to 6 pixels are as likely as periods
            // of 100 to 200.
            const double frequency = std::exp(random.Between(std::log(1.0 / 300), std::log(1.0 / 2.5)));
            // Half a turn is enough: the random phase covers waves running the opposite way.
            const double angle = random.Between(0, std::numbers::pi);
            // Dividing by the root of the number of waves keeps the texture's strength the same
            // whatever kWaves is.
            wave = {2 * std::numbers::pi * frequency * std::cos(angle), 2 * std::numbers::pi * frequency * std::sin(angle),
                    random.Between(0, 2 * std::numbers::pi), strength / std::sqrt(double(kWaves))};
        }
    }
    double At(double x, double y) const
    {
        double sum = 0;
        for (const Wave& wave : waves_)
            sum += wave.amplitude * std::sin(wave.fx * x + wave.fy * y + wave.phase);
        return sum;
    }

private:
    static constexpr int kWaves = 24;
    struct Wave {
        double fx, fy, phase, amplitude;
    };
    std::array<Wave, kWaves> waves_{};
};

// How much of a pixel lies inside an edge at signed distance `distance` (pixels, inside > 0):
// the lens spreads an edge over about a pixel.
double Coverage(double distance, double blur) { return std::clamp(0.5 + distance / blur, 0.0, 1.0); }

// Lengths are in pixels. The colour may exceed 1, as the sun's does.
struct Disc {
    double cx, cy, radius, blur;
    Colour colour;
};

class Scene {
public:
    // Members are initialised in the order of their declaration, so reordering horizon_ and the
    // textures below would reorder their draws and change every photo.
    Scene(int width, int height, Randomness& random)
        : height_(height), horizon_(height * random.Between(0.35, 0.6)),
          detail_(random, 0.35), hue_(random, 0.12), light_(random, 0.3)
    {
        sky_ = {random.Between(0.25, 0.45), random.Between(0.4, 0.6), random.Between(0.7, 0.95)};
        ground_ = {random.Between(0.15, 0.4), random.Between(0.15, 0.35), random.Between(0.05, 0.2)};
        for (Disc& disc : discs_)
            disc = {random.Between(0, width), random.Between(0, height), random.Between(0.05, 0.25) * height,
                    random.Between(0.6, 3.0),
                    {random.Between(0.02, 0.8), random.Between(0.02, 0.8), random.Between(0.02, 0.8)}};
        // At the lowest exposure, 0.7, red still gets 4 * 0.7 * 0.55 = 1.54 times what the sensor
        // holds, so the sun's centre clips in all three colours.
        sun_ = {random.Between(0.1, 0.9) * width, random.Between(0.05, 0.3) * height, 0.05 * height, 1.0, {4, 4, 3.5}};
        shadow_ = random.Between(0.55, 0.8) * width;
    }

    Colour At(double x, double y) const
    {
        // The exponential keeps the factor positive and makes a texture value of 0 mean no change.
        const double detail = std::exp(detail_.At(x, y));
        // Scaling the coordinates by 0.2 makes the waves five times as long, for broad changes of
        // light.
        const double light = std::exp(light_.At(x * 0.2, y * 0.2));
        // y grows downwards, so the distance is positive above the horizon. The sine bends the
        // horizon by up to 8 pixels.
        const double sky = Coverage(horizon_ - y + 8 * std::sin(x / 37.0), 1.5);
        Colour colour{};
        for (std::size_t c = 0; c < 3; ++c) {
            const double skyGradient = sky_[c] * (0.6 + 0.6 * y / horizon_);
            // The last factor shifts red and blue in opposite directions and leaves green alone.
            // Swapping x and y turns the hue texture.
            colour[c] = sky * skyGradient + (1 - sky) * ground_[c] * detail * light * (1 + hue_.At(y, x) * (double(c) - 1));
        }
        // Each disc is blended over what is there, so a later one covers an earlier one.
        for (const Disc& disc : discs_) {
            const double inside = Coverage(disc.radius - std::hypot(x - disc.cx, y - disc.cy), disc.blur);
            for (std::size_t c = 0; c < 3; ++c)
                colour[c] += inside * (disc.colour[c] * detail * light - colour[c]);
        }
        const double sun = Coverage(sun_.radius - std::hypot(x - sun_.cx, y - sun_.cy), sun_.blur);
        // The product is 1 only right of shadow_ and in the lowest quarter, where 3 % of the light
        // remains.
        const double shade = 1 - 0.97 * Coverage(x - shadow_, 4.0) * Coverage(y - 0.75 * height_, 4.0);
        for (std::size_t c = 0; c < 3; ++c)
            colour[c] = (colour[c] + sun * sun_.colour[c]) * shade;
        return colour;
    }

private:
    int height_;
    double horizon_;
    Texture detail_, hue_, light_;
    Colour sky_{}, ground_{};
    std::array<Disc, 7> discs_{};
    Disc sun_{};
    double shadow_ = 0;
};

// The sensor: a red-green/green-blue mosaic, a well of 20000 electrons, 4 electrons of read
// noise, a 14-bit converter.
constexpr double kFullWell = 20000;
constexpr double kReadNoise = 4;
constexpr double kWhite = 16383;
constexpr Colour kSensitivity{0.55, 1.0, 0.7};

// Even rows run red, green; odd rows green, blue.
int MosaicChannel(int x, int y) { return (y % 2 == 0) ? (x % 2 == 0 ? 0 : 1) : (x % 2 == 0 ? 1 : 2); }

std::vector<double> Expose(const Scene& scene, int width, int height, double exposure, Randomness& random)
{
    std::vector<double> raw(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int c = MosaicChannel(x, y);
            const double electrons = scene.At(x + 0.5, y + 0.5)[static_cast<std::size_t>(c)] * exposure *
                                     kSensitivity[static_cast<std::size_t>(c)] * kFullWell;
            // The cap bounds the mean for the photon count without showing in the photo: four full
            // wells are clipped just below anyway.
            const double collected = random.Photons(std::min(electrons, 4 * kFullWell)) + kReadNoise * random.Normal();
            // A full well becomes 16383 and half of one, 10000 electrons, 8192. Read noise can
            // push a dark pixel below zero, which the clamp lifts to 0.
            raw[static_cast<std::size_t>(y) * width + x] =
                std::clamp(std::round(std::min(collected, kFullWell) / kFullWell * kWhite), 0.0, kWhite);
        }
    return raw;
}

// Bilinear demosaicing: each missing colour is the mean of its nearest neighbours of that colour.
Colour Demosaic(const std::vector<double>& raw, int width, int height, int x, int y)
{
    Colour sum{}, count{};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            // Border pixels average fewer neighbours. No count stays 0 as long as the picture is
            // at least 2 x 2, since each 2 x 2 block holds all three colours.
            if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                continue;
            const auto c = static_cast<std::size_t>(MosaicChannel(nx, ny));
            const bool own = dx == 0 && dy == 0;
            if (own || c != static_cast<std::size_t>(MosaicChannel(x, y))) {
                // Of the pixel's own colour only the pixel itself counts.
                sum[c] += raw[static_cast<std::size_t>(ny) * width + nx];
                count[c] += 1;
            }
        }
    const auto c = static_cast<std::size_t>(MosaicChannel(x, y));
    sum[c] = raw[static_cast<std::size_t>(y) * width + x];
    count[c] = 1;
    return {sum[0] / count[0] / kWhite, sum[1] / count[1] / kWhite, sum[2] / count[2] / kWhite};
}

// The sRGB curve, straight near black and a power above. Linear 0.5 becomes 188, and values above
// 1 become 255.
double Encode(double linear)
{
    const double clipped = std::clamp(linear, 0.0, 1.0);
    const double encoded = clipped <= 0.0031308 ? 12.92 * clipped : 1.055 * std::pow(clipped, 1 / 2.4) - 0.055;
    return std::round(encoded * 255);
}

} // namespace

SimulatedPhoto TakeSimulatedPhoto(int width, int height, std::uint64_t seed)
{
    Randomness random(seed);
    const Scene scene(width, height, random);
    const double exposure = random.Between(0.7, 1.3);
    const std::vector<double> raw = Expose(scene, width, height, exposure, random);
    SimulatedPhoto photo{width, height, std::vector<Pixel32>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Colour sensed = Demosaic(raw, width, height, x, y);
            Pixel32 pixel = 0xFF000000u;
            for (std::size_t c = 0; c < 3; ++c) {
                // Dividing by the sensitivity undoes the factor applied in Expose, so grey comes
                // out grey. A saturated red then reads 1 / 0.55 = 1.82, which Encode clips.
                const auto value = static_cast<Pixel32>(Encode(sensed[c] / kSensitivity[c]));
                // Red goes to bit 16, green to bit 8 and blue to bit 0, below an opaque top byte.
                pixel |= value << (16 - 8 * c);
            }
            photo.pixels[static_cast<std::size_t>(y) * width + x] = pixel;
        }
    return photo;
}

} // namespace velmoran::testing
