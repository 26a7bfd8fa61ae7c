/*
 * Turns plaintext into wrapped Base64 of cipher blocks and back. Encryption is one chain of calls:
 * fill and encipher, encode, wrap. Decryption goes the other way and returns at the first step
 * that fails, with the outcome that FailureMessage turns into words.
 */
#include "text_encryption.h"

#include "base64.h"
#include "text_blocks.h"

namespace velmoran {

std::string EncryptToText(const TBlockCipher128& cipher, std::string_view plaintext,
                          BlockFilling& filling)
{
    return WrapLines(EncodeBase64(EncryptTextBlocks(cipher, plaintext, filling)), kEncryptedLineWidth);
}

DecryptOutcome CheckCiphertextLength(std::string_view ciphertext) noexcept
{
    if (ciphertext.empty())
        return DecryptOutcome::Empty;
    if (ciphertext.size() % kTextBlockBytes != 0)
        return DecryptOutcome::WrongSize;
    return DecryptOutcome::Decrypted;
}

DecryptedText DecryptFromText(const TBlockCipher128& cipher, std::string_view encrypted_text)
{
    const std::string ciphertext = DecodeBase64(encrypted_text);
    // Decrypted means only that the length fits, so what is deciphered below is at least one block
    // and has no partial one.
    if (const DecryptOutcome shape = CheckCiphertextLength(ciphertext); shape != DecryptOutcome::Decrypted)
        return {shape, {}};
    SecretString text = TextOfDecipheredBlocks(DecryptTextBlocks(cipher, ciphertext).value());
    // Empty text is the sign of failure here, so a message that deciphers to no text is also
    // reported as NotValid.
    if (text.empty())
        return {DecryptOutcome::NotValid, {}};
    return {DecryptOutcome::Decrypted, std::move(text)};
}

std::string_view FailureMessage(DecryptOutcome outcome)
{
    switch (outcome) {
    case DecryptOutcome::Empty:
        return kEncryptedEmptyMessage;
    case DecryptOutcome::WrongSize:
        return kWrongSizeMessage;
    case DecryptOutcome::NotValid:
        return kNotValidMessage;
    case DecryptOutcome::Decrypted:
        // Leads to the empty view below, since success has no failure message.
        break;
    }
    return {};
}

std::string DecryptedLengthMessage(std::size_t byte_count)
{
    return "Decrypted message contains " + std::to_string(byte_count) + " characters.";
}

} // namespace velmoran
