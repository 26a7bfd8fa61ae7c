#include "state_text_check.h"

#include <cstdint>

#include "state_list.h"
#include "state_text.h"

namespace velmoran {
namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) noexcept
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t length = 0;
        std::uint8_t second_min = 0x80;
        std::uint8_t second_max = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                second_min = 0xA0;
            if (lead == 0xED)
                second_max = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                second_min = 0x90;
            if (lead == 0xF4)
                second_max = 0x8F;
        } else {
            return false;
        }
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            const std::uint8_t min = k == 1 ? second_min : 0x80;
            const std::uint8_t max = k == 1 ? second_max : 0xBF;
            if (next < min || next > max)
                return false;
        }
        i += length;
    }
    return true;
}

bool HasStateSectionLine(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    StateList lines;
    lines.SetText(text);
    for (const std::string& line : lines.Lines()) {
        if (line == kStateSectionHeader)
            return true;
    }
    return false;
}

} // namespace

std::optional<std::string> ValidateStateText(std::string_view bytes)
{
    if (bytes.size() > kMaxStateTextBytes)
        return "This is not a state text: it is larger than 1 MiB.";
    if (!IsValidUtf8(bytes))
        return "This is not a state text: it is not valid UTF-8 text.";
    if (!HasStateSectionLine(bytes))
        return "This is not a state text: it has no \"[PasswordState]\" line.";
    return std::nullopt;
}

} // namespace velmoran
