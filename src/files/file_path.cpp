/*
 * Turns Qt names into the system's bytes, and name bytes into printable text by walking them one
 * UTF-8 sequence at a time, copying what can be shown and escaping the rest byte by byte.
 */
#include "file_path.h"

#include "utf8_check.h"

#include <QFile>

#include <algorithm>
#include <cstdint>

namespace velmoran {
namespace {

void AppendEscaped(std::string& shown, std::uint8_t byte)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    shown += "\\x";
    shown += kHex[byte >> 4];
    shown += kHex[byte & 0x0F];
}

} // namespace

std::filesystem::path LocalPath(const QString& name) { return QFile::encodeName(name).toStdString(); }

std::string ReadablePath(const std::filesystem::path& path) { return ReadableText(path.native()); }

std::string ReadableText(std::string_view bytes)
{
    std::string shown;
    shown.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<std::uint8_t>(bytes[at]);
        const std::size_t length = Utf8SequenceLength(bytes, at);
        const bool control = byte < 0x20 || byte == 0x7F || IsC1Control(bytes, at, length);
        // A length of 0 means no valid sequence starts here; max() still takes one byte, so the
        // scan moves on: 0xE9 becomes \xE9 and the next byte is judged afresh.
        if (length == 0 || control) {
            // A C1 control is shown as its two bytes, as every byte that is no text is.
            for (const std::size_t end = at + std::max<std::size_t>(length, 1); at < end; ++at)
                AppendEscaped(shown, static_cast<std::uint8_t>(bytes[at]));
        } else {
            shown.append(bytes.substr(at, length));
            at += length;
        }
    }
    return shown;
}

} // namespace velmoran
