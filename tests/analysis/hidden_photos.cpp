/*
 * Hides random messages in simulated photos and sets what the hiding really changed beside what
 * the estimator says. MeasureAllPhotos takes one case through the shared photos, and MeasureCase
 * does the work for each: it copies the photo into a QImage, hides the message there, compares the
 * result with the photo and then estimates it. The photo itself stays as it was, as the yardstick
 * for the next case. Message and key come from a seed, so a repeated run measures the same
 * pictures.
 */
#include "hidden_photos.h"

#include "message_hiding.h"
#include "qimage_bitmap.h"
#include "stegano.h"

#include <QImage>

#include <bit>
#include <cstring>
#include <random>
#include <stdexcept>

namespace velmoran::testing {
namespace {

QImage ToImage(const SimulatedPhoto& photo)
{
    QImage image(photo.width, photo.height, QImage::Format_RGB32);
    // Each line is copied to where scanLine puts it, so nothing rests on how QImage spaces its
    // lines.
    for (int y = 0; y < photo.height; ++y)
        std::memcpy(image.scanLine(y), photo.pixels.data() + static_cast<std::size_t>(y) * photo.width,
                    static_cast<std::size_t>(photo.width) * sizeof(Pixel32));
    return image;
}

// The XOR leaves the bits that differ and the mask keeps the lowest one of each colour, so a pixel
// adds 0 to 3. A step of ±1 counts once as well, even from 127 to 128, where eight bits flip.
double ChangedShare(const SimulatedPhoto& photo, const QImage& hidden)
{
    std::uint64_t changed = 0;
    for (int y = 0; y < photo.height; ++y) {
        const auto* row = reinterpret_cast<const Pixel32*>(hidden.constScanLine(y));
        for (int x = 0; x < photo.width; ++x)
            changed += static_cast<std::uint64_t>(
                std::popcount((row[x] ^ photo.pixels[static_cast<std::size_t>(y) * photo.width + x]) & HiddenBits));
    }
    return double(changed) / (3.0 * photo.width * photo.height);
}

// The share of the rows from the top down to the last row with a changed lowest bit.
double ReachedRows(const SimulatedPhoto& photo, const QImage& hidden)
{
    // Searching from the bottom, the first difference found is in the last changed row. Row 95 of
    // 384 gives 96 / 384 = 0.25.
    for (int y = photo.height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const Pixel32*>(hidden.constScanLine(y));
        for (int x = 0; x < photo.width; ++x)
            if ((row[x] ^ photo.pixels[static_cast<std::size_t>(y) * photo.width + x]) & HiddenBits)
                return double(y + 1) / photo.height;
    }
    return 0;
}

// The capacity in bytes, rounded down. A photo of 512 x 384 has 196608 pixels: 65536 bytes for
// Naive, 45875 for RandomX.
std::int64_t Capacity(Hiding hiding, std::int64_t pixels)
{
    return hiding == Hiding::Naive ? pixels / 3 : pixels * 21 / 90;
}

} // namespace

// GoogleTest takes these as test names, which must be unique and made of letters and digits, so
// the ±1 is spelled out.
std::string CaseName(const HidingCase& hidingCase)
{
    const std::string change = hidingCase.change == BitChange::PlusMinusOne ? "PlusMinusOne" : "";
    switch (hidingCase.hiding) {
    case Hiding::None:
        return "Clean";
    case Hiding::RandomX:
        return "RandomX" + std::to_string(hidingCase.percentOfCapacity) + change;
    case Hiding::Naive:
        return "Naive" + std::to_string(hidingCase.percentOfCapacity) + change;
    }
    return {};
}

const std::vector<SimulatedPhoto>& TestPhotos()
{
    static const std::vector<SimulatedPhoto> photos = [] {
        struct Size {
            int width, height;
        };
        constexpr Size sizes[] = {{512, 384}, {480, 360}, {640, 400}, {400, 400}, {600, 300}, {384, 512}};
        std::vector<SimulatedPhoto> made;
        // Seeds follow the order of the sizes, 11 to 16. A size inserted in the middle gives the
        // photos after it other seeds and so other contents.
        std::uint64_t seed = 11;
        for (const Size& size : sizes)
            made.push_back(TakeSimulatedPhoto(size.width, size.height, seed++));
        return made;
    }();
    return photos;
}

MeasuredCase MeasureCase(const SimulatedPhoto& photo, const HidingCase& hidingCase, std::uint64_t seed)
{
    QImage picture = ToImage(photo);
    if (hidingCase.hiding != Hiding::None) {
        std::mt19937_64 random(seed);
        const std::int64_t capacity = Capacity(hidingCase.hiding, std::int64_t{photo.width} * photo.height);
        // Rounded down again: 10 % of 45875 bytes is a message of 4587.
        std::string message(static_cast<std::size_t>(capacity * hidingCase.percentOfCapacity / 100), '\0');
        for (char& byte : message)
            byte = static_cast<char>(random());
        // The key continues the message's random sequence, so the order of the two loops is part
        // of what a seed stands for.
        StegoKeyBlock key{};
        for (std::uint8_t& byte : key)
            byte = static_cast<std::uint8_t>(random());
        const StegoMethod method = hidingCase.hiding == Hiding::Naive ? StegoMethod::Naive : StegoMethod::RandomX;
        HideOutcome outcome = HideMessage(picture, message, MessageKind::Encrypted, method, hidingCase.change, key, '.');
        // Going on would measure an untouched picture under the name of a hidden one.
        if (!outcome.picture)
            throw std::runtime_error("the message was not hidden: " + outcome.report);
        picture = std::move(*outcome.picture);
    }
    MeasuredCase measured;
    measured.changed = ChangedShare(photo, picture);
    measured.reachedRows = ReachedRows(photo, picture);
    QImageBitmap bitmap(picture);
    measured.estimate = EstimateDetectability(bitmap);
    return measured;
}

std::vector<MeasuredCase> MeasureAllPhotos(const HidingCase& hidingCase)
{
    std::vector<MeasuredCase> measured;
    // RandomX at 10 % uses the seeds 1010 to 1015, Naive at 40 % 2040 to 2045. The kind of bit
    // change is left out, which is what gives ±1 the same messages as flipping.
    std::uint64_t seed = 1000 * static_cast<std::uint64_t>(hidingCase.hiding) + static_cast<std::uint64_t>(hidingCase.percentOfCapacity);
    for (const SimulatedPhoto& photo : TestPhotos())
        measured.push_back(MeasureCase(photo, hidingCase, seed++));
    return measured;
}

} // namespace velmoran::testing
