#pragma once
// The engine that lays one message frame over a picture and finds it again. The frame is: the
// length (24 bits, 8 pixels), the kind (3 bits, 1 pixel), every message byte (3 pixels each) and
// the low 24 bits of the weighted checksum (8 pixels). Each field is masked by one keystream
// word. Which pixels, in which order, is the walk of a subclass.

#include "bit_change.h"
#include "pixel32.h"
#include "secret_string.h"
#include "step_group.h"
#include "system_random_groups.h"
#include "work_progress.h"
#include "working_bitmap.h"
#include "xorshift128.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace velmoran {

// The kind stored with a message. A reading can also give 2 or 3, from pixels no Insert wrote.
struct MessageKind {
    static constexpr std::uint8_t Plaintext = 0;
    static constexpr std::uint8_t Encrypted = 1;
};

struct ExtractedMessage {
    std::int32_t kind = 0;          // 0..3
    SecretBytes bytes; // empty when no message was found
};

class TStegano {
public:
    // The length field has 24 bits.
    static constexpr std::int64_t MaxMessageLength = (std::int64_t{1} << 24) - 1;
    // A frame starts with the length (8 pixels) and the kind (1 pixel).
    static constexpr std::size_t LengthAndKindPixels = 9;
    // Message bytes handed to the walk per call: long runs let a random walk sort its pixel
    // accesses by neighbourhood.
    static constexpr std::size_t BytesPerRun = std::size_t{1} << 18;
    static constexpr std::size_t PixelsPerRun = 3 * BytesPerRun;

    TStegano(const TStegano&) = delete;
    TStegano& operator=(const TStegano&) = delete;
    virtual ~TStegano();

    // The next pixel of the walk, or nullptr once the walk has no pixel left.
    virtual Pixel32* NextPixel() = 0;

    // How many message bytes the picture can hold.
    virtual std::int32_t Capacity() const = 0;

    // Capacity units written or read so far: 3 per 24-bit field, 1 per message byte.
    std::int32_t BytesUsed() const noexcept { return bytesUsed_; }

    // Writes the whole frame of `message` and returns BytesUsed (length + 6 on a fresh engine).
    // Throws EStegoError, before touching a pixel, for a bitmap that is not Writable, an empty
    // message, one the length field cannot hold, or one that leaves fewer than 8 spare capacity
    // units.
    std::int32_t Insert(std::span<const std::uint8_t> message, std::uint8_t kind);

    // Reads a frame. No message (a length above Capacity or of 0, a checksum mismatch, a walk
    // that ends first) gives empty bytes; the kind is returned whenever it was read.
    ExtractedMessage Extract();

    // From now on Insert and Extract count the pixels of the message into `progress` and stop
    // with WorkCancelled between runs of it when the work is cancelled. An Insert stopped so
    // has written part of a frame: the picture is only good for dropping.
    void ReportTo(WorkProgress& progress) noexcept { progress_ = &progress; }

    // How Insert changes a lowest bit that must change; BitChange::Flip until told otherwise.
    void ChangeBitsBy(BitChange change);

protected:
    explicit TStegano(WorkingBitmap& bitmap);

    // The walk in bulk, so that a field costs one call and not one per pixel. WriteGroups puts
    // groups[i] into the i-th next pixel of the walk; ReadGroups fills groups[i] from it. Both
    // stop early only when the walk has no pixel left and return how many pixels they took.
    virtual std::size_t WriteGroups(std::span<const std::uint8_t> groups) = 0;
    virtual std::size_t ReadGroups(std::span<std::uint8_t> groups) = 0;
    // Told before the ReadGroups calls of a byte field: they will ask for `pixels` pixels in
    // all, `perCall` at a time and the rest last. A walk may read ahead what they will take.
    virtual void BeforeReading(std::size_t pixels, std::size_t perCall);
    // Whether the work the engine reports to has been cancelled; work that runs long between
    // reports looks here.
    bool Cancelled() const noexcept;

    std::int64_t PixelCount() const noexcept;

    // Calls lay(write) and returns what it returns; write(pixel, group) is the pixel carrying
    // the group, changed as ChangeBitsBy asked. A WriteGroups lays its pixels through it.
    template <class Lay>
    std::size_t WithGroupWriter(Lay lay);

    // The fields. WriteBytes and ReadBytes handle one byte field per byte, in order, so that
    // the message, nearly all of a frame, runs through one tight loop.
    void WriteWord24(std::uint32_t value);
    void WriteFlag(std::uint8_t value);
    void WriteBytes(std::span<const std::uint8_t> bytes);
    // A read gives nothing (false) when the walk ends before its fields are complete.
    std::optional<std::uint32_t> ReadWord24();
    std::optional<std::uint8_t> ReadFlag();
    bool ReadBytes(std::span<std::uint8_t> bytes);

    WorkingBitmap& Bitmap;
    const std::int32_t MaxX;
    const std::int32_t MaxY;
    const std::int32_t Width;
    const std::int32_t Height;
    Xorshift128 Keystream; // all zero unless a subclass seeds it
    const std::vector<Pixel32*> Rows;

private:
    void LayGroups(std::span<const std::uint8_t> groups);

    void CountPixels(std::uint64_t pixels, bool done);

    std::int32_t bytesUsed_ = 0;
    WorkProgress* progress_ = nullptr;
    std::unique_ptr<SystemRandomGroups> directions_; // only when values move by one
};

template <class Lay>
std::size_t TStegano::WithGroupWriter(Lay lay)
{
    if (!directions_)
        return lay([](Pixel32 pixel, std::uint8_t group) { return WriteGroup(pixel, group); });
    SystemRandomGroups& directions = *directions_;
    return lay([&directions](Pixel32 pixel, std::uint8_t group) {
        return StepGroup(pixel, group, directions.Next());
    });
}

} // namespace velmoran
