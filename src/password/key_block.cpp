/*
 * Turns digest bytes into the characters a user sees. DeriveCodeLetters hashes its text itself,
 * while HexView and PasswordFromKey read a key block the caller already has, so the two show the
 * same bytes: 0xC8 is "C8" in one and, as 200 mod 74 = 52, "5" in the other.
 */
#include "key_block.h"

#include <array>
#include <stdexcept>

#include "password_alphabet.h"
#include "secure_wipe.h"

namespace velmoran {

SecretString DeriveCodeLetters(std::string_view text, int last_index)
{
    // -1 is allowed and gives an empty code, since the loop below then never runs.
    if (last_index < -1 || last_index >= static_cast<int>(kKeyBlockBytes))
        throw std::invalid_argument("DeriveCodeLetters: last index outside the digest");
    std::array<std::uint8_t, kKeyBlockBytes> digest{};
    HashPhraseToKey(text, digest);
    SecretString letters;
    for (int i = 0; i <= last_index; ++i)
        letters.push_back(AlphabetCharFor(digest[static_cast<std::size_t>(i)]));
    // The digest lies in a plain array, so it is cleared by hand.
    SecureWipe(digest.data(), digest.size());
    return letters;
}

SecretString HexView(std::span<const std::uint8_t, kKeyBlockBytes> key)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    SecretString hex;
    hex.reserve(2 * kShownKeyBytes);
    for (std::size_t i = 0; i < kShownKeyBytes; ++i) {
        hex.push_back(kDigits[key[i] >> 4]);
        hex.push_back(kDigits[key[i] & 0x0F]);
    }
    return hex;
}

SecretString PasswordFromKey(std::span<const std::uint8_t, kKeyBlockBytes> key)
{
    SecretString password;
    password.reserve(kShownKeyBytes);
    for (std::size_t i = 0; i < kShownKeyBytes; ++i)
        password.push_back(AlphabetCharFor(key[i]));
    return password;
}

} // namespace velmoran
