#include "json_text.h"

#include "utf8_check.h"

#include <cstdio>

namespace velmoran {
namespace {

void AppendEscape(std::string& out, unsigned code)
{
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", code);
    out += escape;
}

// Whether the UTF-8 text holds a C1 control (U+0080 to U+009F, bytes C2 80 to C2 9F) at `at`.
bool IsC1Control(std::string_view text, std::size_t at)
{
    return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
           static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

} // namespace

std::string JsonString(std::string_view text)
{
    const bool utf8 = IsValidUtf8(text);
    std::string out = "\"";
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && !utf8)) {
            AppendEscape(out, byte);
        } else if (utf8 && IsC1Control(text, at)) {
            // A terminal takes U+0080 to U+009F for controls (U+009B starts a sequence), as it
            // takes ESC: JSON read on a terminal must not steer it.
            AppendEscape(out, static_cast<unsigned char>(text[++at]));
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

} // namespace velmoran
