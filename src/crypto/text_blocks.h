#pragma once
// The block layout of an enciphered text: the text cut into 16-byte blocks, each enciphered on
// its own (ECB). In the last block a 0 byte follows the text and filling bytes follow that;
// a text whose length is a multiple of 16 has neither.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "block_cipher_128.h"
#include "block_filling.h"
#include "secret_string.h"

namespace velmoran {

inline constexpr std::size_t kTextBlockBytes = 16;

// 16 * ceil(n / 16) bytes of ciphertext for n bytes of text; nothing for an empty text.
std::string EncryptTextBlocks(const TBlockCipher128& cipher, std::string_view text,
                              BlockFilling& filling);

// The deciphered blocks, still with terminator and filling; nothing when the length is not a
// multiple of 16.
std::optional<SecretString> DecryptTextBlocks(const TBlockCipher128& cipher,
                                              std::string_view ciphertext);

// The text before the first 0 byte (all of it when there is none), or "" when a control byte
// other than tab, line feed and carriage return comes first: that is how a wrong key or method
// shows.
SecretString CutAtTerminator(std::string_view deciphered);

// The text of deciphered blocks as the Encryption page takes it: CutAtTerminator's text, or ""
// unless it is also valid UTF-8 and its terminator lies in the last block (or there is none).
// Every text the page enciphers passes, since memo texts are UTF-8 and only the last block is
// filled after the text; a wrong key or method almost never does.
SecretString TextOfDecipheredBlocks(std::string_view deciphered);

enum class NonTextByte {
    Zero,    // it would end the text there
    Control, // a control byte other than tab, line feed and carriage return
    NotUtf8, // no part of a well-formed UTF-8 sequence
};

struct UndecryptableByte {
    std::size_t position; // from 0
    NonTextByte kind;
};

// The first byte of a text that enciphering and deciphering would not give back, because
// TextOfDecipheredBlocks refuses or cuts the text there; nothing when the whole text comes back.
std::optional<UndecryptableByte> FirstUndecryptableByte(std::string_view text) noexcept;

} // namespace velmoran
