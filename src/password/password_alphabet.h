#pragma once
// The one table through which a digest byte becomes a password or code character.

#include <array>
#include <cstdint>
#include <string_view>

namespace velmoran {

// 74 entries: 24 upper-case letters (23 different, K twice), 23 different lower-case letters,
// each digit twice, "$", "!" and "&" twice each and "@" once. Look-alikes (I, O, S, i, l, o)
// are left out. Changing a single entry changes every password, so the table is frozen.
inline constexpr std::string_view PasswordAlphabet =
    "ABCDEFGHJKLMNPQRTUVWXYZK"
    "abcdefghjkmnpqrstuvwxyz"
    "0123456789$!&@"
    "0123456789$!&";

static_assert(PasswordAlphabet.size() == 74);

// The character for one digest byte: index = byte modulo 74, no rejection of high values.
constexpr char AlphabetCharFor(std::uint8_t byte) noexcept
{
    return PasswordAlphabet[byte % PasswordAlphabet.size()];
}

} // namespace velmoran
