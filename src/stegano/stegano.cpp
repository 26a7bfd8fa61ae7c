/*
 * Cuts the fields of a frame into three-bit groups, one per pixel, masks them with the keystream
 * and hands them in bulk to the subclass's walk; reading does the reverse. Insert and Extract go
 * through the fields in the same order: length, kind, message bytes, checksum. Walk and keystream
 * both advance with each field, so one skipped or read out of turn would garble what follows.
 */
#include "stegano.h"

#include "stego_error.h"
#include "weighted_checksum.h"

#include <algorithm>
#include <array>

namespace velmoran {

namespace {

constexpr std::uint32_t Word24Mask = 0xFFFFFF;
constexpr std::size_t Word24Pixels = 8;
constexpr std::size_t BytePixels = 3;
static_assert(TStegano::LengthAndKindPixels == Word24Pixels + 1);
static_assert(TStegano::PixelsPerRun == BytePixels * TStegano::BytesPerRun);
// A 24-bit field counts as three message bytes, which would be 9 pixels, though it takes 8. The
// two such fields and the kind, which counts nothing, thus need 17 pixels where their six units
// stand for 18.
constexpr std::int32_t Word24Units = 3;

std::vector<Pixel32*> RowStarts(WorkingBitmap& bitmap)
{
    // A negative height would turn into a huge unsigned size, so it is raised to 0 and gives no
    // rows.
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

TStegano::~TStegano()
{
    Keystream.Wipe();
}

std::int64_t TStegano::PixelCount() const noexcept
{
    if (Width <= 0 || Height <= 0)
        return 0;
    // Widened before the multiplication: 65536 by 65536 pixels would overflow 32 bits.
    return std::int64_t{Width} * Height;
}

void TStegano::ChangeBitsBy(BitChange change)
{
    // Whether directions_ is set is the whole switch, which WithGroupWriter looks at. Asking for
    // steps again keeps the source already there, with the random words it still holds.
    if (change == BitChange::Flip)
        directions_.reset();
    else if (!directions_)
        directions_ = std::make_unique<SystemRandomGroups>();
}

std::int32_t TStegano::Insert(std::span<const std::uint8_t> message, std::uint8_t kind)
{
    if (!Bitmap.Writable())
        throw EStegoError("The picture is open for reading only.");
    const auto length = static_cast<std::int64_t>(message.size());
    if (length == 0)
        throw EStegoError("There is no message to insert.");
    if (length > MaxMessageLength)
        throw EStegoError("The message is too long for the 24-bit length field.");
    // With a capacity of 100, 92 bytes pass (99 < 100) and 93 do not.
    if (length + 7 >= Capacity())
        throw EStegoError("The message does not fit into the image.");

    CountPixels(BytePixels * message.size() + 2 * Word24Pixels + 1, false);
    WriteWord24(static_cast<std::uint32_t>(length));
    WriteFlag(kind);
    WriteBytes(message);
    WriteWord24(WeightedChecksum(message) & Word24Mask);
    return bytesUsed_;
}

ExtractedMessage TStegano::Extract()
{
    ExtractedMessage found;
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

    CountPixels(BytePixels * *length + Word24Pixels, false);
    SecretBytes bytes(*length);
    if (!ReadBytes(bytes))
        return found;
    const std::optional<std::uint32_t> checksum = ReadWord24();
    if (checksum && *checksum == (WeightedChecksum(bytes) & Word24Mask))
        found.bytes = std::move(bytes);
    return found;
}

void TStegano::WriteWord24(std::uint32_t value)
{
    const std::uint32_t masked = value ^ Keystream.Next();
    std::array<std::uint8_t, Word24Pixels> groups;
    // The last group is masked >> 21, which still has key bits above its low three; only bits 0 to
    // 2 of a group reach the pixel.
    for (std::size_t i = 0; i < Word24Pixels; ++i)
        groups[i] = static_cast<std::uint8_t>(masked >> (3 * i));
    LayGroups(groups);
    bytesUsed_ += Word24Units;
}

void TStegano::WriteFlag(std::uint8_t value)
{
    const std::array<std::uint8_t, 1> group{static_cast<std::uint8_t>(value ^ Keystream.Next())};
    LayGroups(group);
}

void TStegano::WriteBytes(std::span<const std::uint8_t> bytes)
{
    std::vector<std::uint8_t> groups(std::min(bytes.size(), BytesPerRun) * BytePixels);
    // A local copy of the keystream stays in registers; the member would be reloaded.
    Xorshift128 keystream = Keystream;
    while (!bytes.empty()) {
        const std::size_t run = std::min(bytes.size(), BytesPerRun);
        for (std::size_t i = 0; i < run; ++i) {
            // The third group carries bits 6 and 7 and, as its blue LSB, bit 8 of the key word.
            const std::uint32_t masked = bytes[i] ^ keystream.Next();
            // A masked value of 0xB5 gives groups whose low three bits are 5, 6 and 2; ReadBytes
            // rebuilds it as 5 + (6 << 3) + (2 << 6) = 181.
            groups[3 * i] = static_cast<std::uint8_t>(masked);
            groups[3 * i + 1] = static_cast<std::uint8_t>(masked >> 3);
            groups[3 * i + 2] = static_cast<std::uint8_t>(masked >> 6);
        }
        LayGroups(std::span(groups.data(), run * BytePixels));
        bytes = bytes.subspan(run);
        bytesUsed_ += static_cast<std::int32_t>(run);
        CountPixels(run * BytePixels, true);
    }
    // Stored back only after the last run: an exception on the way leaves the member where the
    // field began, although the walk has moved on.
    Keystream = keystream;
}

std::optional<std::uint32_t> TStegano::ReadWord24()
{
    const std::uint32_t key = Keystream.Next();
    std::array<std::uint8_t, Word24Pixels> groups;
    if (ReadGroups(groups) < groups.size())
        return std::nullopt;
    std::uint32_t value = 0;
    // The shifted groups are joined without masking, so ReadGroups must deliver values from 0 to
    // 7; a higher bit would spill into the next group's place.
    for (std::size_t i = 0; i < Word24Pixels; ++i)
        value |= std::uint32_t{groups[i]} << (3 * i);
    bytesUsed_ += Word24Units;
    // The key word has 32 bits and the field 24; unmasked, its top byte would end up in the length
    // or checksum.
    return value ^ (key & Word24Mask);
}

std::optional<std::uint8_t> TStegano::ReadFlag()
{
    const std::uint32_t key = Keystream.Next();
    std::array<std::uint8_t, 1> group;
    if (ReadGroups(group) < group.size())
        return std::nullopt;
    // Kind 1 under key bits 110 is stored as 111 and comes back as 001. The third bit is dropped,
    // so the result is 0 to 3.
    return static_cast<std::uint8_t>((group[0] ^ key) & 3);
}

bool TStegano::ReadBytes(std::span<std::uint8_t> bytes)
{
    std::vector<std::uint8_t> groups(std::min(bytes.size(), BytesPerRun) * BytePixels);
    BeforeReading(bytes.size() * BytePixels, PixelsPerRun);
    Xorshift128 keystream = Keystream;
    while (!bytes.empty()) {
        const std::size_t run = std::min(bytes.size(), BytesPerRun);
        // Runs decoded before a short read stay in `bytes`; Extract throws that buffer away.
        if (ReadGroups(std::span(groups.data(), run * BytePixels)) < run * BytePixels)
            return false;
        for (std::size_t i = 0; i < run; ++i) {
            // The ninth bit, the blue LSB of the third pixel, is read and dropped.
            const std::uint32_t stored = groups[3 * i] | (groups[3 * i + 1] << 3) | (groups[3 * i + 2] << 6);
            bytes[i] = static_cast<std::uint8_t>(stored ^ keystream.Next());
        }
        bytes = bytes.subspan(run);
        bytesUsed_ += static_cast<std::int32_t>(run);
        CountPixels(run * BytePixels, true);
    }
    Keystream = keystream;
    return true;
}

void TStegano::BeforeReading(std::size_t, std::size_t) {}

bool TStegano::Cancelled() const noexcept
{
    return progress_ != nullptr && progress_->Cancelled();
}

void TStegano::CountPixels(std::uint64_t pixels, bool done)
{
    if (progress_ == nullptr)
        return;
    if (done)
        progress_->Advance(pixels);
    else
        progress_->AddTotal(pixels);
}

void TStegano::LayGroups(std::span<const std::uint8_t> groups)
{
    // A short count is the only sign that the walk has ended. The groups before it are already in
    // the picture.
    if (WriteGroups(groups) < groups.size())
        throw EStegoError("The walk ran out of pixels before the frame was complete.");
}

} // namespace velmoran
