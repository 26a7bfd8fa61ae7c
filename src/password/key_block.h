#pragma once
// The 64-byte key block (a SHA-512 digest) and what the window shows of it.

#include <cstdint>
#include <span>
#include <string_view>

#include "hash_phrase.h"
#include "secret_string.h"

namespace velmoran {

// The hexadecimal view and the password are made from the first half of the key block only.
inline constexpr std::size_t kShownKeyBytes = 32;

// last_index + 1 characters of PasswordAlphabet from digest bytes 0..last_index of the text's
// SHA-512; last_index must lie in -1..63. Every caller passes 12 for the 13-character code of
// a checkbox cue.
SecretString DeriveCodeLetters(std::string_view text, int last_index);

// Bytes 0..31 as 64 upper-case hexadecimal digits, most significant half of each byte first.
SecretString HexView(std::span<const std::uint8_t, kKeyBlockBytes> key);

// Bytes 0..31 through PasswordAlphabet: the 32-character password.
SecretString PasswordFromKey(std::span<const std::uint8_t, kKeyBlockBytes> key);

} // namespace velmoran
