#pragma once
// A text turned into a 64-byte key block: the password, the steganography key and the key of
// the About text all come from here.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace velmoran {

inline constexpr std::size_t kKeyBlockBytes = 64;

// The SHA-512 digest of the text's bytes (no terminator, no length prefix) into key.
void HashPhraseToKey(std::string_view text, std::span<std::uint8_t, kKeyBlockBytes> key);

} // namespace velmoran
