#include "terminal_width.h"

#include "utf8_check.h"

#include <algorithm>
#include <wchar.h> // wcwidth, which POSIX adds and <cwchar> does not declare
#include <vector>

namespace velmoran {
namespace {

constexpr std::string_view kLeftOut = "...";

struct Character {
    std::size_t start; // its first byte
    std::size_t columns;
};

char32_t CodePoint(std::string_view text, std::size_t at, std::size_t length) noexcept
{
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[at + i])); };
    if (length == 1)
        return byte(0);
    char32_t code = byte(0) & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i)
        code = (code << 6) | (byte(i) & 0x3Fu);
    return code;
}

// The characters of the text with the columns each takes: two for the wide letters of East
// Asian scripts, as the C library knows them; one for anything it does not know.
std::vector<Character> Characters(std::string_view text)
{
    std::vector<Character> characters;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = std::max<std::size_t>(Utf8SequenceLength(text, at), 1);
        const int width = ::wcwidth(static_cast<wchar_t>(CodePoint(text, at, length)));
        characters.push_back({at, width == 2 ? 2u : 1u});
        at += length;
    }
    return characters;
}

std::size_t ColumnsOf(const std::vector<Character>& characters) noexcept
{
    std::size_t columns = 0;
    for (const Character& character : characters)
        columns += character.columns;
    return columns;
}

} // namespace

std::size_t ColumnsOf(std::string_view text) { return ColumnsOf(Characters(text)); }

std::string FittedToColumns(std::string_view line, std::size_t columns)
{
    const std::vector<Character> characters = Characters(line);
    if (columns == 0 || ColumnsOf(characters) < columns)
        return std::string(line);
    const std::size_t room = columns - 1;
    const bool dots = room > kLeftOut.size();
    const std::size_t kept = dots ? room - kLeftOut.size() : room;
    // The end says how far the work has come; the start, which command it is.
    std::size_t head = 0;
    std::size_t head_columns = 0;
    const std::size_t head_room = dots ? kept / 2 : kept;
    while (head < characters.size() && head_columns + characters[head].columns <= head_room)
        head_columns += characters[head++].columns;
    std::string fitted(line.substr(0, head < characters.size() ? characters[head].start : line.size()));
    if (!dots)
        return fitted;
    std::size_t tail = characters.size();
    std::size_t tail_columns = 0;
    while (tail > head && tail_columns + characters[tail - 1].columns <= kept - head_columns)
        tail_columns += characters[--tail].columns;
    return fitted + std::string(kLeftOut) + std::string(line.substr(tail < characters.size() ? characters[tail].start : line.size()));
}

} // namespace velmoran
