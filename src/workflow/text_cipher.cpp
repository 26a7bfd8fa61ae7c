#include "text_cipher.h"

#include "rijndael.h"
#include "serpent.h"
#include "twofish.h"


namespace velmoran {
namespace {

// The cipher lives on the stack for one Encrypt or Decrypt; its destructor wipes the key schedule.
template <class Cipher, class Use>
auto UseKeyed(std::span<const std::uint8_t, kKeyBlockBytes> key, Use use)
{
    Cipher cipher;
    cipher.Init(key.data(), kTextKeyBits);
    return use(cipher);
}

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
    return UseKeyed<TRijndael>(key, use);
}

} // namespace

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
    SystemRandomFilling filling;
    return EncryptText(method, key, plaintext, filling);
}

TextEncryption EncryptText(TextMethod method, std::span<const std::uint8_t, kKeyBlockBytes> key,
                           std::string_view plaintext, BlockFilling& filling)
{
    if (plaintext.empty())
        return {{}, std::string(kPlaintextEmptyMessage)};
    return {UseKeyedCipher(method, key,
                           [&](const TBlockCipher128& cipher) { return EncryptToText(cipher, plaintext, filling); }),
            {}};
}

TextDecryption DecryptText(TextMethod method, std::span<const std::uint8_t, kKeyBlockBytes> key,
                           std::string_view encrypted_text)
{
    TextDecryption result{
        UseKeyedCipher(method, key,
                       [&](const TBlockCipher128& cipher) { return DecryptFromText(cipher, encrypted_text); }),
        {}};
    if (result.decrypted.outcome == DecryptOutcome::Decrypted)
        result.message = DecryptedLengthMessage(result.decrypted.text.size());
    else
        result.message = FailureMessage(result.decrypted.outcome);
    return result;
}

} // namespace velmoran
