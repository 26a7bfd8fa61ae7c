/*
 * Hides a message by refusing what cannot fit, then letting a stego engine write into the
 * picture's pixels. The copying overload checks first, copies, and calls HideMessageInPlace, which
 * checks again because it can also be called directly. The engine works through a QImageBitmap
 * made over the picture, so it is destroyed before the picture is moved into the outcome. Refusals
 * come back as a HideOutcome without a picture, while cancelling leaves by exception.
 */
#include "message_hiding.h"

#include "stego_engine_factory.h"
#include "stego_messages.h"

#include "percentage_text.h"
#include "picture_bands.h"
#include "qimage_bitmap.h"
#include "random_x_stegano.h"

namespace velmoran {

HideOutcome HideMessage(const QImage& picture, std::string_view message, std::uint8_t kind,
                        StegoMethod method, BitChange change, const StegoKeyBlock& key,
                        char decimal_separator)
{
    // A local progress that is not handed back to the caller, so this overload offers no way to
    // watch or cancel.
    WorkProgress unwatched;
    return HideMessage(picture, message, kind, method, change, key, decimal_separator, unwatched);
}

namespace {

// The checks that need nothing but the picture's size, made before any copy of the picture.
std::optional<HideOutcome> Refusal(const QImage& picture, std::string_view message, StegoMethod method)
{
    if (picture.width() == 0 || picture.height() == 0)
        return HideOutcome{std::nullopt, std::string(kLoadImageFirstMessage), HideRefusal::NoPicture};
    if (message.empty())
        return HideOutcome{std::nullopt, std::string(kEmptyMessageMessage), HideRefusal::EmptyMessage};
    // The sides are widened before multiplying: 50000 x 50000 is 2,500,000,000 pixels, more than a
    // 32-bit int holds.
    const std::int64_t capacity =
        StegoCapacity(method, std::int64_t{picture.width()} * std::int64_t{picture.height()});
    if (capacity == 0)
        return HideOutcome{std::nullopt, std::string(kLoadImageFirstMessage), HideRefusal::NoRoom};
    // The length limit is tested before the capacity, so a message that breaks both is reported as
    // TooLong.
    const auto length = static_cast<std::int64_t>(message.size());
    // The length field holds 24 bits: a longer message cannot be framed whatever the picture.
    if (length > TStegano::MaxMessageLength)
        return HideOutcome{std::nullopt, std::string(kMessageTooBigMessage), HideRefusal::TooLong};
    // Seven more bytes are counted with the message, and the sum must stay below the capacity: at
    // capacity 100 a message of 92 bytes passes (99), and one of 93 is refused (100).
    if (length + 7 >= capacity)
        return HideOutcome{std::nullopt, std::string(kMessageTooBigMessage), HideRefusal::TooBig};
    return std::nullopt;
}

} // namespace

HideOutcome HideMessage(const QImage& picture, std::string_view message, std::uint8_t kind,
                        StegoMethod method, BitChange change, const StegoKeyBlock& key,
                        char decimal_separator, WorkProgress& progress)
{
    // A refused message costs no copy of a picture that may be hundreds of megabytes.
    if (std::optional<HideOutcome> refused = Refusal(picture, message, method))
        return std::move(*refused);
    return HideMessageInPlace(CopyPicture(picture, progress), message, kind, method, change, key,
                              decimal_separator, progress);
}

HideOutcome HideMessageInPlace(QImage picture, std::string_view message, std::uint8_t kind, StegoMethod method,
                               BitChange change, const StegoKeyBlock& key, char decimal_separator,
                               WorkProgress& progress)
{
    if (std::optional<HideOutcome> refused = Refusal(picture, message, method))
        return std::move(*refused);
    QImageBitmap bitmap(picture);
    std::unique_ptr<TStegano> engine = MakeStegoEngine(method, bitmap, key);
    // Read while the engine exists, because the report needs it after the engine is gone.
    const std::int64_t capacity = engine->Capacity();
    engine->ReportTo(progress);
    engine->ChangeBitsBy(change);
    const std::int32_t used = engine->Insert(
        {reinterpret_cast<const std::uint8_t*>(message.data()), message.size()}, kind);
    // The cast relies on MakeStegoEngine giving a TRandomXStegano for this method, so the two must
    // change together.
    if (method == StegoMethod::RandomX)
        static_cast<TRandomXStegano&>(*engine).ClearMarks();
    engine.reset();
    // Multiplying by 100.0 makes the division floating-point: 50 used of 200 passes 25 to
    // PercentageText. The capacity cannot be 0 here if the engine agrees with StegoCapacity, which
    // Refusal has tested.
    return {std::move(picture), "Message has been succesfully inserted.\r\nMessage occupies " +
                                    PercentageText(used * 100.0 / static_cast<double>(capacity), decimal_separator) +
                                    "% of an image."};
}

std::string RefusalReason(const HideOutcome& outcome, QSize picture_size)
{
    // Tests the refusal value, not the report, since TooLong and TooBig carry the same text.
    if (outcome.refusal == HideRefusal::TooLong)
        return "the message is longer than any picture can hold (" + std::to_string(TStegano::MaxMessageLength) +
               " bytes at most)";
    // An outcome that was not refused also ends here and gives back its success report, so callers
    // check for a refusal first.
    if (outcome.refusal != HideRefusal::NoRoom)
        return outcome.report;
    return "the picture is too small to hold any message (" + std::to_string(picture_size.width()) + " x " +
           std::to_string(picture_size.height()) + " pixels)";
}

} // namespace velmoran
