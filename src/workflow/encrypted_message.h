#pragma once
// An encrypted message on its way into a picture and back out: the Encryption page holds it as
// Base64 lines, the picture as the enciphered bytes themselves.

#include "secret_string.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmoran {

struct DecodedEncryptedMessage {
    SecretString bytes;                          // what the lenient Base64 decoder gives
    std::optional<std::size_t> first_non_base64; // where the text stops being Base64 lines
    bool whole_blocks = true;                    // false when decrypting would refuse the size
};

// The bytes to hide for an encrypted text, and what a strict reader would refuse in it. The
// window hides the leniently decoded bytes as they are; the command line refuses either fault.
DecodedEncryptedMessage DecodeEncryptedMessage(std::string_view encrypted_text);

// Why a strict reader refuses the text, or nothing: where it stops being Base64 lines, counted
// in bytes from 1, else that its bytes are no whole blocks and how many they are.
std::optional<std::string> StrictRefusal(const DecodedEncryptedMessage& decoded);

// A found encrypted message as the Encryption page shows it: Base64 in lines of
// kEncryptedLineWidth characters joined by CR LF.
SecretString PresentedEncryptedMessage(std::string_view bytes);

} // namespace velmoran
