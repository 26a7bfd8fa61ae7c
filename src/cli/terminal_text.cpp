/*
 * Copies text one UTF-8 sequence at a time and replaces controls and malformed bytes with
 * printable escapes.
 */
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

} // namespace

SecretString ShownOnTerminal(std::string_view text)
{
    SecretString shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            shown += Escape("\\x%02x", byte);
            // One byte only, so that a valid sequence right after a bad byte is still recognised.
            ++i;
            continue;
        }
        // A carriage return on its own is escaped, as it would let later text overwrite the line.
        const bool line_break = byte == '\n' || (byte == '\r' && text.substr(i + 1, 1) == "\n");
        if (byte == 0x7F || (byte < 0x20 && byte != '\t' && !line_break))
            shown += Escape("\\x%02x", byte);
        else if (IsC1Control(text, i, length))
            shown += Escape("\\u%04x", static_cast<unsigned char>(text[i + 1]));
        else
            shown += text.substr(i, length);
        i += length;
    }
    return shown;
}

} // namespace velmoran
