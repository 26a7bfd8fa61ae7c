#include "stegano.h"

#include "stego_error.h"
#include "weighted_checksum.h"

#include <algorithm>

namespace velmoran {

namespace {

constexpr std::uint32_t Word24Mask = 0xFFFFFF;
constexpr std::size_t Word24Pixels = 8;
constexpr std::size_t FlagPixels = 1;
constexpr std::size_t BytePixels = 3;
constexpr std::int32_t Word24Units = 3;

// Pixels of the length and kind fields, the part of a frame read before anything is trusted.
constexpr std::int64_t HeaderPixels = Word24Pixels + FlagPixels;

std::int64_t FramePixels(std::int64_t length)
{
    return HeaderPixels + BytePixels * length + Word24Pixels;
}

void StoreGroup(Pixel32* pixel, std::uint32_t bits)
{
    *pixel = WriteGroup(*pixel, static_cast<std::uint8_t>(bits));
}

std::vector<Pixel32*> RowStarts(WorkingBitmap& bitmap)
{
    std::vector<Pixel32*> rows(static_cast<std::size_t>(std::max(bitmap.Height(), 0)));
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = bitmap.RowStart(static_cast<int>(y));
    return rows;
}

} // namespace

TStegano::TStegano(WorkingBitmap& bitmap)
    : Bitmap(bitmap),
      MaxX(bitmap.Width() - 1),
      MaxY(bitmap.Height() - 1),
      Width(bitmap.Width()),
      Height(bitmap.Height()),
      Rows(RowStarts(bitmap))
{
}

Pixel32* TStegano::NextPixel()
{
    Pixel32* pixel = nullptr;
    return NextPixels(std::span(&pixel, 1)) == 1 ? pixel : nullptr;
}

std::int64_t TStegano::PixelCount() const noexcept
{
    if (Width <= 0 || Height <= 0)
        return 0;
    return std::int64_t{Width} * Height;
}

std::int32_t TStegano::Insert(std::span<const std::uint8_t> message, std::uint8_t kind)
{
    const auto length = static_cast<std::int64_t>(message.size());
    if (length == 0)
        throw EStegoError("There is no message to insert.");
    if (length > MaxMessageLength)
        throw EStegoError("The message is too long for the 24-bit length field.");
    if (length + 7 >= Capacity())
        throw EStegoError("The message does not fit into the image.");

    ExpectFramePixels(FramePixels(length));
    WriteWord24(static_cast<std::uint32_t>(length));
    WriteFlag(kind);
    for (const std::uint8_t b : message)
        WriteByte(b);
    WriteWord24(WeightedChecksum(message) & Word24Mask);
    return bytesUsed_;
}

ExtractedMessage TStegano::Extract()
{
    ExtractedMessage found;
    ExpectFramePixels(HeaderPixels);
    const std::optional<std::uint32_t> length = ReadWord24();
    if (!length)
        return found;
    const std::optional<std::uint8_t> kind = ReadFlag();
    if (!kind)
        return found;
    found.kind = *kind;
    // A random length passes this test only rarely; the buffer waits for it.
    if (Capacity() < static_cast<std::int64_t>(*length) || *length == 0)
        return found;

    ExpectFramePixels(FramePixels(*length) - HeaderPixels);
    std::vector<std::uint8_t> bytes(*length);
    for (std::uint8_t& b : bytes) {
        const std::optional<std::uint8_t> value = ReadByte();
        if (!value)
            return found;
        b = *value;
    }
    const std::optional<std::uint32_t> checksum = ReadWord24();
    if (checksum && *checksum == (WeightedChecksum(bytes) & Word24Mask))
        found.bytes = std::move(bytes);
    return found;
}

void TStegano::WriteWord24(std::uint32_t value)
{
    Pixel32* const* pixels = TakePixelsToWrite(Word24Pixels);
    const std::uint32_t masked = value ^ Keystream.Next();
    for (std::size_t i = 0; i < Word24Pixels; ++i)
        StoreGroup(pixels[i], masked >> (3 * i));
    bytesUsed_ += Word24Units;
}

void TStegano::WriteFlag(std::uint8_t value)
{
    Pixel32* const* pixels = TakePixelsToWrite(FlagPixels);
    StoreGroup(pixels[0], value ^ Keystream.Next());
}

void TStegano::WriteByte(std::uint8_t value)
{
    Pixel32* const* pixels = TakePixelsToWrite(BytePixels);
    // The third group carries bits 6 and 7 and, as its blue LSB, bit 8 of the keystream word.
    const std::uint32_t masked = value ^ Keystream.Next();
    StoreGroup(pixels[0], masked);
    StoreGroup(pixels[1], masked >> 3);
    StoreGroup(pixels[2], masked >> 6);
    bytesUsed_ += 1;
}

std::optional<std::uint32_t> TStegano::ReadWord24()
{
    const std::uint32_t key = Keystream.Next();
    Pixel32* const* pixels = TakePixels(Word24Pixels);
    if (pixels == nullptr)
        return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < Word24Pixels; ++i)
        value |= ReadGroup(*pixels[i]) << (3 * i);
    bytesUsed_ += Word24Units;
    return value ^ (key & Word24Mask);
}

std::optional<std::uint8_t> TStegano::ReadFlag()
{
    const std::uint32_t key = Keystream.Next();
    Pixel32* const* pixels = TakePixels(FlagPixels);
    if (pixels == nullptr)
        return std::nullopt;
    return static_cast<std::uint8_t>((ReadGroup(*pixels[0]) ^ key) & 3);
}

std::optional<std::uint8_t> TStegano::ReadByte()
{
    const std::uint32_t key = Keystream.Next();
    Pixel32* const* pixels = TakePixels(BytePixels);
    if (pixels == nullptr)
        return std::nullopt;
    // The ninth bit, the blue LSB of the third pixel, is read and dropped.
    const std::uint32_t value =
        ReadGroup(*pixels[0]) | (ReadGroup(*pixels[1]) << 3) | (ReadGroup(*pixels[2]) << 6);
    bytesUsed_ += 1;
    return static_cast<std::uint8_t>(value ^ key);
}

void TStegano::ExpectFramePixels(std::int64_t count) noexcept
{
    framePixelsDue_ = count;
}

Pixel32* const* TStegano::TakePixels(std::size_t count)
{
    if (batchEnd_ - batchBegin_ < count && !RefillBatch(count))
        return nullptr;
    Pixel32* const* taken = batch_.data() + batchBegin_;
    batchBegin_ += count;
    return taken;
}

Pixel32* const* TStegano::TakePixelsToWrite(std::size_t count)
{
    Pixel32* const* pixels = TakePixels(count);
    if (pixels == nullptr)
        throw EStegoError("The walk ran out of pixels before the frame was complete.");
    return pixels;
}

bool TStegano::RefillBatch(std::size_t count)
{
    const std::size_t kept = batchEnd_ - batchBegin_;
    std::copy(batch_.begin() + batchBegin_, batch_.begin() + batchEnd_, batch_.begin());
    const auto wanted = static_cast<std::size_t>(
        std::min<std::int64_t>(batch_.size() - kept, framePixelsDue_));
    const std::size_t given = NextPixels(std::span(batch_.data() + kept, wanted));
    framePixelsDue_ -= static_cast<std::int64_t>(wanted);
    batchBegin_ = 0;
    batchEnd_ = kept + given;
    return batchEnd_ >= count;
}

} // namespace velmoran
