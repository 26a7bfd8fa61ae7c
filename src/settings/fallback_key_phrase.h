#pragma once
// The key phrase of pictures hidden with "Random X" without a password. Every installation that
// is to read another's such pictures needs the same phrase, so it is a setting, read once at
// start from the per-user settings file ([Steganography] FallbackKeyPhrase in
// ~/.config/Velmoran/Velmoran.conf); the program never writes it.

#include "secret_string.h"

namespace velmoran {

inline constexpr const char* kShippedFallbackKeyPhrase = "hobnail";

SecretString ReadFallbackKeyPhrase();

} // namespace velmoran
