#include "file_path.h"

#include <QFile>

#include <cstdint>

namespace velmoran {
namespace {

// The length of the valid UTF-8 sequence starting at text[at] (not overlong, no surrogate,
// at most U+10FFFF), or 0.
std::size_t Utf8SequenceLength(const std::string& text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = at + 2; i < at + length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

void AppendEscaped(std::string& shown, std::uint8_t byte)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    shown += "\\x";
    shown += kHex[byte >> 4];
    shown += kHex[byte & 0x0F];
}

} // namespace

std::filesystem::path LocalPath(const QString& name) { return QFile::encodeName(name).toStdString(); }

std::string ReadablePath(const std::filesystem::path& path)
{
    const std::string& bytes = path.native();
    std::string shown;
    shown.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<std::uint8_t>(bytes[at]);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += bytes[at++];
        } else if (const std::size_t length = byte >= 0x80 ? Utf8SequenceLength(bytes, at) : 0) {
            shown.append(bytes, at, length);
            at += length;
        } else {
            AppendEscaped(shown, byte);
            ++at;
        }
    }
    return shown;
}

} // namespace velmoran
