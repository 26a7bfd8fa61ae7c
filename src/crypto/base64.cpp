/*
 * Encodes bytes as Base64 and reads them back in two ways. DecodeBase64 collects sextets across
 * whatever it skips, while DecodeBase64Groups keeps to fixed positions of four characters, so a
 * stray character there shifts the groups after it. Both look characters up in a table built from
 * kAlphabet, which the encoder uses too, and pack full groups through PutGroup.
 * FirstNonBase64Character only checks, and WrapLines cuts a string into lines.
 */
#include "base64.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace velmoran {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNotInAlphabet = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable()
{
    std::array<std::uint8_t, 256> table{};
    table.fill(kNotInAlphabet);
    for (std::uint8_t i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr std::array<std::uint8_t, 256> kDecodeTable = MakeDecodeTable();

std::uint8_t SextetOf(char c)
{
    // char may be signed; without the cast a byte from 0x80 up could index outside the table.
    return kDecodeTable[static_cast<unsigned char>(c)];
}

// Writes the three bytes of a full group of four sextets.
char* PutGroup(char* out, std::uint32_t group)
{
    out[0] = static_cast<char>(group >> 16);
    out[1] = static_cast<char>(group >> 8);
    out[2] = static_cast<char>(group);
    return out + 3;
}

} // namespace

std::string EncodeBase64(std::string_view data)
{
    const std::size_t n = data.size();
    // Starts as all "=", so the tail writes only the characters it has: 4 bytes give 8 characters,
    // the last two left as padding.
    std::string text(4 * ((n + 2) / 3), '=');
    const auto* in = reinterpret_cast<const unsigned char*>(data.data());
    char* out = text.data();
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3, out += 4) {
        const std::uint32_t group = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
        out[0] = kAlphabet[group >> 18];
        out[1] = kAlphabet[(group >> 12) & 63];
        out[2] = kAlphabet[(group >> 6) & 63];
        out[3] = kAlphabet[group & 63];
    }
    if (const std::size_t rest = n - i; rest > 0) {
        std::uint32_t group = std::uint32_t{in[i]} << 16;
        if (rest == 2)
            group |= std::uint32_t{in[i + 1]} << 8;
        out[0] = kAlphabet[group >> 18];
        out[1] = kAlphabet[(group >> 12) & 63];
        if (rest == 2)
            out[2] = kAlphabet[(group >> 6) & 63];
    }
    return text;
}

std::string DecodeBase64(std::string_view text)
{
    if (text.empty())
        return {};
    // Padding implied up to a multiple of four counts as a "=" after the text.
    const std::size_t firstPad = text.find('=');
    // The whole length counts here, skipped characters included: "QQ" has length 2 and gives "A",
    // while "QQ" and two blanks has length 4 and gives nothing.
    const bool padded = firstPad != std::string_view::npos || text.size() % 4 != 0;
    const std::string_view body = text.substr(0, firstPad);

    // Room for the most the body can hold: 7 characters give at most 3 + 2 = 5 bytes. PutGroup
    // checks no bounds, and the resize at the end trims the excess.
    std::string bytes(3 * (body.size() / 4) + 2, '\0');
    char* out = bytes.data();
    std::uint32_t group = 0;
    int sextets = 0;
    std::size_t i = 0;
    const std::size_t size = body.size();
    while (i < size) {
        // Only with no group half collected, since these four would otherwise be written ahead of
        // the sextets waiting in group.
        if (sextets == 0 && i + 4 <= size) {
            // Fast path for clean text: four alphabet characters in a row (only the
            // not-in-alphabet mark has its top bit set).
            const std::uint32_t a = SextetOf(body[i]), b = SextetOf(body[i + 1]);
            const std::uint32_t c = SextetOf(body[i + 2]), d = SextetOf(body[i + 3]);
            if (((a | b | c | d) & 0x80) == 0) {
                out = PutGroup(out, (a << 18) | (b << 12) | (c << 6) | d);
                i += 4;
                continue;
            }
        }
        const std::uint8_t v = SextetOf(body[i++]);
        if (v == kNotInAlphabet)
            continue;
        group = (group << 6) | v;
        if (++sextets == 4) {
            out = PutGroup(out, group);
            group = 0;
            sextets = 0;
        }
    }
    // Two sextets hold 12 bits, one byte and 4 spare; three hold 18, two bytes and 2 spare. For
    // "QQ==" group is 1040, and 1040 >> 4 is 65, "A". A single sextet is less than a byte and is
    // dropped.
    if (padded && sextets == 2) {
        *out++ = static_cast<char>(group >> 4);
    } else if (padded && sextets == 3) {
        *out++ = static_cast<char>(group >> 10);
        *out++ = static_cast<char>(group >> 2);
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}

std::optional<std::size_t> FirstNonBase64Character(std::string_view text) noexcept
{
    // Once a "=" is seen, only more "=", blanks and line breaks may follow: "QQ=Q" gives 3.
    bool padding = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        if (c == '=')
            padding = true;
        else if (padding || SextetOf(c) == kNotInAlphabet)
            return i;
    }
    return std::nullopt;
}

std::string DecodeBase64Groups(std::string_view text)
{
    std::string bytes;
    bytes.reserve(3 * (text.size() / 4));
    for (std::size_t i = 0; i + 4 <= text.size(); i += 4) {
        const std::string_view quad = text.substr(i, 4);
        if (quad[0] == '=' || quad[1] == '=')
            continue;
        const std::size_t count = quad[2] == '=' ? 1 : quad[3] == '=' ? 2 : 3;
        std::uint32_t group = 0;
        for (char c : quad) {
            const std::uint8_t v = SextetOf(c);
            group = (group << 6) | (v == kNotInAlphabet ? 0u : v);
        }
        char full[3];
        PutGroup(full, group);
        // A "=" went into group as zero bits; count cuts off the bytes they made.
        bytes.append(full, count);
    }
    return bytes;
}

std::string WrapLines(std::string_view s, int width)
{
    if (width < 1 || s.size() <= static_cast<std::size_t>(width))
        return std::string(s);
    const auto w = static_cast<std::size_t>(width);
    std::string lines;
    // Enough for every break: 10 characters at width 4 make two breaks, 14 characters in all.
    lines.reserve(s.size() + 2 * (s.size() / w));
    for (std::size_t i = 0; i < s.size(); i += w) {
        if (i > 0)
            lines += "\r\n";
        lines += s.substr(i, w);
    }
    return lines;
}

} // namespace velmoran
