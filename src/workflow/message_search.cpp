#include "message_search.h"

#include "stego_engine_factory.h"

#include "percentage_text.h"
#include "qimage_bitmap.h"
#include "random_x_stegano.h"

namespace velmoran {

std::optional<FoundMessage> ExtractMessage(const QImage& picture, StegoMethod method,
                                           const StegoKeyBlock& key)
{
    if (picture.width() == 0 || picture.height() == 0)
        return std::nullopt;
    // Finding only reads, so it reads the picture itself: a copy per attempt would double the
    // memory of a large photo.
    QImageReadView bitmap(picture);
    std::unique_ptr<TStegano> engine = MakeStegoEngine(method, bitmap, key);
    FoundMessage found{method, engine->Extract(), engine->Capacity()};
    if (method == StegoMethod::RandomX)
        static_cast<TRandomXStegano&>(*engine).ClearMarks();
    if (found.message.bytes.empty())
        return std::nullopt;
    return found;
}

std::optional<FoundMessage> SearchForMessage(const QImage& picture, const StegoKeyBlock& random_x_key)
{
    if (std::optional<FoundMessage> found = ExtractMessage(picture, StegoMethod::Naive, {}))
        return found;
    return ExtractMessage(picture, StegoMethod::RandomX, random_x_key);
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
