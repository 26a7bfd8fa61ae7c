#include "terminal_text.h"

#include "utf8_check.h"

#include <cstdio>

namespace velmoran {
namespace {

std::string Escape(const char* format, unsigned value)
{
    char escape[8];
    std::snprintf(escape, sizeof escape, format, value);
    return escape;
}

// The length of the sequence a lead byte starts; 1 for ASCII and for bytes that start none.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 1;
}

} // namespace

SecretString ShownOnTerminal(std::string_view text)
{
    SecretString shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            const bool line_break = byte == '\n' || (byte == '\r' && text.substr(i + 1, 1) == "\n");
            if (byte == '\t' || line_break || (byte >= 0x20 && byte != 0x7F))
                shown += static_cast<char>(byte);
            else
                shown += Escape("\\x%02x", byte);
            ++i;
            continue;
        }
        const std::string_view sequence = text.substr(i, SequenceLength(byte));
        if (sequence.size() < 2 || !IsValidUtf8(sequence)) {
            shown += Escape("\\x%02x", byte);
            ++i;
            continue;
        }
        // U+0080 to U+009F, the C1 controls: C2 80 to C2 9F.
        const auto second = static_cast<unsigned char>(sequence[1]);
        if (byte == 0xC2 && second < 0xA0)
            shown += Escape("\\u%04x", second);
        else
            shown += sequence;
        i += sequence.size();
    }
    return shown;
}

} // namespace velmoran
