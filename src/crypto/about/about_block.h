#pragma once
// The About text as the program stores it: enciphered in the block layout of an encrypted text,
// with Rijndael keyed by HashPhraseToKey(kAboutKeyPhrase) at 64 bits. The build makes it from
// docs/about.txt.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmoran {

inline constexpr std::size_t kAboutBlockBytes = 2224; // 139 cipher blocks
// The key phrase as shipped; the About text keeps it even where the fallback key phrase of
// steganography is set to something else.
inline constexpr std::string_view kAboutKeyPhrase = "hobnail";

extern const std::array<std::uint8_t, kAboutBlockBytes> AboutBlock;

} // namespace velmoran
