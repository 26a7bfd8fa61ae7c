/*
 * Checks UTF-8 by walking a text from one sequence to the next. Utf8SequenceLength judges a single
 * sequence, and its 0 stops the walk in FirstInvalidUtf8Byte, on which IsValidUtf8 rests.
 */
#include "utf8_check.h"

#include <cstdint>

namespace velmoran {

bool IsValidUtf8(std::string_view text) noexcept { return !FirstInvalidUtf8Byte(text); }

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) noexcept
{
    // at must be less than text.size().
    const auto lead = static_cast<std::uint8_t>(text[at]);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint8_t second_min = 0x80;
    std::uint8_t second_max = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Below A0 the form is overlong: E0 80 80 would be U+0000 in three bytes.
        if (lead == 0xE0)
            second_min = 0xA0;
        // ED A0 80 would be the surrogate U+D800.
        if (lead == 0xED)
            second_max = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            second_min = 0x90;
        // F4 90 80 80 would be U+110000, just past the last code point.
        if (lead == 0xF4)
            second_max = 0x8F;
    } else {
        return 0;
    }
    // Subtracting from the size avoids the overflow that at + length could have.
    if (text.size() - at < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(text[at + k]);
        const std::uint8_t min = k == 1 ? second_min : 0x80;
        const std::uint8_t max = k == 1 ? second_max : 0xBF;
        if (next < min || next > max)
            return 0;
    }
    return length;
}

bool IsC1Control(std::string_view text, std::size_t at, std::size_t length) noexcept
{
    // The length test comes first, so text[at + 1] is read only when it exists.
    return length == 2 && static_cast<std::uint8_t>(text[at]) == 0xC2 &&
           static_cast<std::uint8_t>(text[at + 1]) < 0xA0;
}

std::optional<std::size_t> FirstInvalidUtf8Byte(std::string_view text) noexcept
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0)
            return i;
        i += length;
    }
    return std::nullopt;
}

} // namespace velmoran
