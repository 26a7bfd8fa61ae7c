#pragma once
// The Encryption page's text form: Base64 of the enciphered blocks in lines of 80 characters,
// and the way back with the outcomes the page reports. The cipher comes keyed with
// Init(key block, kTextKeyBits): only the key block's first 8 bytes key it.

#include <cstdint>
#include <string>
#include <string_view>

#include "block_cipher_128.h"
#include "block_filling.h"
#include "secret_string.h"

namespace velmoran {

inline constexpr std::uint32_t kTextKeyBits = 64;
inline constexpr int kEncryptedLineWidth = 80;

inline constexpr std::string_view kPlaintextEmptyMessage = "Input plaintext is empty.";
inline constexpr std::string_view kEncryptedEmptyMessage = "encrypted message is empty.";
inline constexpr std::string_view kWrongSizeMessage = "Wrong size of encrypted message.";
inline constexpr std::string_view kNotValidMessage = "Decrypted message does not seem to be valid.";

// "" for an empty plaintext, which the page refuses with kPlaintextEmptyMessage.
std::string EncryptToText(const TBlockCipher128& cipher, std::string_view plaintext,
                          BlockFilling& filling);

enum class DecryptOutcome { Decrypted, Empty, WrongSize, NotValid };

struct DecryptedText {
    DecryptOutcome outcome;
    SecretString text; // the plaintext when Decrypted, else ""
};

// Whether decoded bytes can be an enciphered text: Empty, WrongSize, or Decrypted for whole
// blocks. Decrypting checks this first; so does anything that passes the bytes on to be
// decrypted later.
DecryptOutcome CheckCiphertextLength(std::string_view ciphertext) noexcept;

// Decodes leniently (line breaks, blanks and stray characters are skipped), deciphers and takes
// the text before the terminator, refusing what a wrong key or method gives.
DecryptedText DecryptFromText(const TBlockCipher128& cipher, std::string_view encrypted_text);

// The message for every outcome but Decrypted.
std::string_view FailureMessage(DecryptOutcome outcome);

// "Decrypted message contains <n> characters." with n in plain decimal.
std::string DecryptedLengthMessage(std::size_t byte_count);

} // namespace velmoran
