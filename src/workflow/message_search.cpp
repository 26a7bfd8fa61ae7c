#include "message_search.h"

#include "encrypted_message.h"
#include "stego_engine_factory.h"

#include "percentage_text.h"
#include "qimage_bitmap.h"
#include "random_x_stegano.h"
#include "side_by_side.h"

namespace velmoran {

std::optional<FoundMessage> ExtractMessage(const QImage& picture, StegoMethod method,
                                           const StegoKeyBlock& key)
{
    WorkProgress unwatched;
    return ExtractMessage(picture, method, key, unwatched);
}

std::optional<FoundMessage> ExtractMessage(const QImage& picture, StegoMethod method,
                                           const StegoKeyBlock& key, WorkProgress& progress,
                                           RandomXPlan* plan)
{
    if (picture.width() == 0 || picture.height() == 0)
        return std::nullopt;
    // Finding only reads, so it reads the picture itself: a copy per attempt would double the
    // memory of a large photo.
    QImageReadView bitmap(picture);
    std::unique_ptr<TStegano> engine = MakeStegoEngine(method, bitmap, key);
    engine->ReportTo(progress);
    if (plan != nullptr && method == StegoMethod::RandomX)
        static_cast<TRandomXStegano&>(*engine).FollowPlan(*plan);
    FoundMessage found{method, engine->Extract(), engine->Capacity()};
    if (method == StegoMethod::RandomX)
        static_cast<TRandomXStegano&>(*engine).ClearMarks();
    if (found.message.bytes.empty())
        return std::nullopt;
    return found;
}

std::optional<FoundMessage> SearchForMessage(const QImage& picture, const StegoKeyBlock& random_x_key)
{
    WorkProgress unwatched;
    return SearchForMessage(picture, random_x_key, unwatched);
}

std::optional<FoundMessage> SearchForMessage(const QImage& picture, const StegoKeyBlock& random_x_key,
                                             WorkProgress& progress, RandomXPlan* plan)
{
    // The Random X attempt drops the plan as soon as it is of no more use; one that never
    // started, or was stopped, leaves it to the end of the search.
    struct DropAtEnd {
        RandomXPlan* plan;
        ~DropAtEnd()
        {
            if (plan != nullptr)
                plan->Drop();
        }
    } dropAtEnd{plan};
    std::optional<FoundMessage> naive;
    std::optional<FoundMessage> random_x;
    // Each attempt learns its size only once it has read a length field, so each fills half of
    // the bar: the bar never goes back when the second attempt's size becomes known.
    constexpr std::uint64_t kAttemptShare = 1000;
    WorkProgress naive_attempt(progress, kAttemptShare);
    // A Naive find makes the Random X attempt pointless: it is stopped, not waited for.
    WorkProgress random_x_attempt(progress, kAttemptShare);
    RunSideBySide(
        [&] {
            naive = ExtractMessage(picture, StegoMethod::Naive, {}, naive_attempt);
            if (naive)
                random_x_attempt.Cancel();
        },
        [&] {
            progress.ThrowIfCancelled();
            if (random_x_attempt.Cancelled())
                return;
            try {
                random_x = ExtractMessage(picture, StegoMethod::RandomX, random_x_key, random_x_attempt, plan);
            } catch (const WorkCancelled&) {
                progress.ThrowIfCancelled();
            }
        });
    return naive ? std::move(naive) : std::move(random_x);
}

SecretString ShownFoundMessage(const FoundMessage& found)
{
    if (found.message.kind == MessageKind::Plaintext)
        return SecretString(found.Bytes());
    return PresentedEncryptedMessage(found.Bytes());
}

std::string FoundMessageReport(const FoundMessage& found, char decimal_separator)
{
    std::string text = "Secret message has been found.\r\n";
    if (found.message.kind == MessageKind::Plaintext)
        text += "Plaintext";
    else if (found.message.kind == MessageKind::Encrypted)
        text += "Encrypted";
    const std::size_t length = found.message.bytes.size();
    text += " message is " + std::to_string(length) + " bytes long.\r\nMessage occupies " +
            PercentageText(static_cast<double>(length) * 100.0 / static_cast<double>(found.capacity),
                           decimal_separator) +
            "% of an image.";
    return text;
}

} // namespace velmoran
