/*
 * Encrypts and decrypts text under one of three block ciphers picked at run time. The public
 * functions pass a lambda to UseKeyedCipher, which chooses the cipher class, and UseKeyed builds
 * and keys it before calling the lambda. EncryptText turns away text that could not be given back
 * before any cipher is keyed, and DecryptText pairs each outcome with a message.
 */
#include "text_cipher.h"

#include "rijndael.h"
#include "serpent.h"
#include "twofish.h"

#include <algorithm>
#include <cstdio>

namespace velmoran {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; counting the others counts characters, not
// bytes.
bool StartsACharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// Where the byte lies as the Open text page shows it, and what it is: the user must find a
// character that is usually invisible.
std::string UndecryptableTextMessage(std::string_view text, UndecryptableByte bad)
{
    // Line and column are both worked out from the text before the bad byte. If that is "ab", a
    // line feed and "cé", the line is 2 and the column 3, although "é" takes two bytes.
    const std::string_view before = text.substr(0, bad.position);
    const std::size_t last_break = before.rfind('\n');
    const std::size_t line_start = last_break == std::string_view::npos ? 0 : last_break + 1;
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const auto column = 1 + std::count_if(before.begin() + static_cast<std::ptrdiff_t>(line_start), before.end(),
                                          StartsACharacter);
    // Has to hold the longer of the two texts below, 31 characters, and the terminating null.
    char what[40];
    const unsigned byte = static_cast<unsigned char>(text[bad.position]);
    if (bad.kind == NonTextByte::NotUtf8)
        std::snprintf(what, sizeof what, "a byte that is not UTF-8 (0x%02X)", byte);
    else
        std::snprintf(what, sizeof what, "the control character U+%04X", byte);
    return "The open text holds " + std::string(what) + " at line " + std::to_string(line) + ", column " +
           std::to_string(column) + ", which Decrypt could not give back. Nothing was encrypted.";
}

// The cipher lives on the stack for one Encrypt or Decrypt; its destructor wipes the key schedule.
template <class Cipher, class Use>
auto UseKeyed(std::span<const std::uint8_t, kKeyBlockBytes> key, Use use)
{
    // Must be keyed before use sees it, and is gone once use returns, so use must not hand back a
    // reference to it.
    Cipher cipher;
    cipher.Init(key.data(), kTextKeyBits);
    return use(cipher);
}

// All branches must return the same type for auto to work; they do because the lambdas take the
// common base TBlockCipher128.
template <class Use>
auto UseKeyedCipher(TextMethod method, std::span<const std::uint8_t, kKeyBlockBytes> key, Use use)
{
    switch (method) {
    case TextMethod::Twofish:
        return UseKeyed<TTwofish>(key, use);
    case TextMethod::Serpent:
        return UseKeyed<TSerpent>(key, use);
    case TextMethod::Rijndael:
        break;
    }
    // Rijndael stands after the switch so that every path returns a value.
    return UseKeyed<TRijndael>(key, use);
}

} // namespace

// Names match exactly, in lower case only: "Twofish" gives nothing.
std::optional<TextMethod> TextMethodNamed(std::string_view name)
{
    if (name == "rijndael")
        return TextMethod::Rijndael;
    if (name == "twofish")
        return TextMethod::Twofish;
    if (name == "serpent")
        return TextMethod::Serpent;
    return std::nullopt;
}

TextEncryption EncryptText(TextMethod method, std::span<const std::uint8_t, kKeyBlockBytes> key,
                           std::string_view plaintext)
{
    // Needed only during the call; the overload it goes to lets a caller supply another filling.
    SystemRandomFilling filling;
    return EncryptText(method, key, plaintext, filling);
}

TextEncryption EncryptText(TextMethod method, std::span<const std::uint8_t, kKeyBlockBytes> key,
                           std::string_view plaintext, BlockFilling& filling)
{
    if (plaintext.empty())
        return {{}, std::string(kPlaintextEmptyMessage), std::nullopt};
    // The offending byte is returned beside the message, so a caller can find its position without
    // reading the wording.
    if (const std::optional<UndecryptableByte> bad = FirstUndecryptableByte(plaintext))
        return {{}, UndecryptableTextMessage(plaintext, *bad), bad};
    return {UseKeyedCipher(method, key,
                           [&](const TBlockCipher128& cipher) { return EncryptToText(cipher, plaintext, filling); }),
            {},
            std::nullopt};
}

TextDecryption DecryptText(TextMethod method, std::span<const std::uint8_t, kKeyBlockBytes> key,
                           std::string_view encrypted_text)
{
    TextDecryption result{
        UseKeyedCipher(method, key,
                       [&](const TBlockCipher128& cipher) { return DecryptFromText(cipher, encrypted_text); }),
        {}};
    // The message is set on success too, so text in it does not mean failure; the outcome tells
    // which it was.
    if (result.decrypted.outcome == DecryptOutcome::Decrypted)
        result.message = DecryptedLengthMessage(result.decrypted.text.size());
    else
        result.message = FailureMessage(result.decrypted.outcome);
    return result;
}

} // namespace velmoran
