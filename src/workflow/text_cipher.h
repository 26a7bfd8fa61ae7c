#pragma once
// Encrypting a text into Base64 lines and back, as "Encrypt" and "Decrypt" do it: the cipher of
// the chosen method, keyed with the first 8 bytes of the cues' key block for this one use.

#include "block_filling.h"
#include "hash_phrase.h"
#include "secret_string.h"
#include "text_blocks.h"
#include "text_encryption.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmoran {

enum class TextMethod { Rijndael, Twofish, Serpent };

// "rijndael", "twofish" or "serpent"; nothing for any other name.
std::optional<TextMethod> TextMethodNamed(std::string_view name);

struct TextEncryption {
    std::string lines;    // Base64 in lines of 80 characters, CR LF between them
    std::string refusal;  // why nothing was encrypted; empty when it was
    // The first byte that decrypting would not give back, when that is why it was refused.
    std::optional<UndecryptableByte> undecryptable;
};

// An empty plaintext is refused with kPlaintextEmptyMessage. So is a text that decrypting would
// cut short or refuse as not valid (a 0 byte, a control character other than tab and line
// breaks, bytes that are not UTF-8): its encrypted text could never be read back. The bytes after
// the text's end come from the system's random source, or from filling where a caller needs them
// fixed.
TextEncryption EncryptText(TextMethod method, std::span<const std::uint8_t, kKeyBlockBytes> key,
                           std::string_view plaintext);
TextEncryption EncryptText(TextMethod method, std::span<const std::uint8_t, kKeyBlockBytes> key,
                           std::string_view plaintext, BlockFilling& filling);

struct TextDecryption {
    DecryptedText decrypted;
    std::string message; // the length of the text when Decrypted, else why it was refused
};

TextDecryption DecryptText(TextMethod method, std::span<const std::uint8_t, kKeyBlockBytes> key,
                           std::string_view encrypted_text);

} // namespace velmoran
