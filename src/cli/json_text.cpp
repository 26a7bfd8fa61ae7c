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

} // namespace

std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, at);
        const char c = text[at];
        const auto byte = static_cast<unsigned char>(c);
        if (length == 0) {
            // A byte of a name that is not UTF-8 becomes the lone surrogate U+DC80 to U+DCFF, as
            // programs that keep such names in Unicode text take it (Python's os.fsencode gives
            // the byte back): the name still leads to its file.
            AppendEscape(out, 0xDC00 + byte);
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendEscape(out, byte);
        } else if (IsC1Control(text, at, length)) {
            // A terminal takes U+0080 to U+009F for controls (U+009B starts a sequence), as it
            // takes ESC: JSON read on a terminal must not steer it.
            AppendEscape(out, static_cast<unsigned char>(text[at + 1]));
        } else {
            out.append(text.substr(at, length));
        }
        at += length == 0 ? 1 : length;
    }
    out += '"';
    return out;
}

} // namespace velmoran
