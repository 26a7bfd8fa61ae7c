#include "terminal_width.h"

namespace velmoran {
namespace {

constexpr std::string_view kLeftOut = "...";

bool StartsCharacter(char byte) noexcept { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The byte where the character numbered `character` (from 0) starts, or the text's end.
std::size_t ByteOfCharacter(std::string_view text, std::size_t character) noexcept
{
    std::size_t seen = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!StartsCharacter(text[at]))
            continue;
        if (seen == character)
            return at;
        ++seen;
    }
    return text.size();
}

} // namespace

std::size_t ColumnsOf(std::string_view text) noexcept
{
    std::size_t columns = 0;
    for (const char byte : text)
        columns += StartsCharacter(byte) ? 1 : 0;
    return columns;
}

std::string FittedToColumns(std::string_view line, std::size_t columns)
{
    const std::size_t length = ColumnsOf(line);
    if (columns == 0 || length < columns)
        return std::string(line);
    const std::size_t room = columns - 1;
    if (room <= kLeftOut.size())
        return std::string(line.substr(0, ByteOfCharacter(line, room)));
    // The end says how far the work has come; the start, which command it is.
    const std::size_t kept = room - kLeftOut.size();
    const std::size_t head = kept / 2;
    const std::size_t tail = kept - head;
    return std::string(line.substr(0, ByteOfCharacter(line, head))) + std::string(kLeftOut) +
           std::string(line.substr(ByteOfCharacter(line, length - tail)));
}

} // namespace velmoran
