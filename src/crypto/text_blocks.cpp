/*
 * Enciphers text as separate 16-byte blocks and recovers it. DecryptTextBlocks only undoes the
 * cipher; CutAtTerminator then finds where the text ends, and TextOfDecipheredBlocks refuses
 * results that break the layout or are not UTF-8. FirstUndecryptableByte applies the same byte
 * rules to a text beforehand, so a change to either side must be matched in the other.
 */
#include "text_blocks.h"

#include <span>

#include "secure_wipe.h"
#include "utf8_check.h"

namespace velmoran {
namespace {

bool IsTextByte(unsigned char byte) noexcept
{
    // Bytes from 128 up pass because they may belong to UTF-8 sequences, which the callers check
    // separately.
    return byte == '\t' || byte == '\n' || byte == '\r' || byte >= 32;
}

} // namespace

std::string EncryptTextBlocks(const TBlockCipher128& cipher, std::string_view text,
                              BlockFilling& filling)
{
    // The blocks are laid out in the result and enciphered there in one call.
    const std::size_t blocks = (text.size() + kTextBlockBytes - 1) / kTextBlockBytes;
    std::string ciphertext;
    ciphertext.reserve(blocks * kTextBlockBytes); // no copy of the text left behind by a reallocation
    ciphertext.append(text);
    ciphertext.resize(blocks * kTextBlockBytes, '\0');
    const std::size_t taken = text.size() % kTextBlockBytes;
    // A 20-byte text takes 2 blocks and taken is 4: last[4] becomes the terminator and the 11
    // bytes after it are filling. With taken at 15 the filling span is empty.
    if (taken != 0) {
        auto last = std::span(reinterpret_cast<std::uint8_t*>(ciphertext.data()), ciphertext.size())
                        .last(kTextBlockBytes);
        last[taken] = 0;
        filling.Fill(last.subspan(taken + 1));
    }
    cipher.EncryptECBBlocks(ciphertext.data(), ciphertext.data(), blocks);
    return ciphertext;
}

std::optional<SecretString> DecryptTextBlocks(const TBlockCipher128& cipher,
                                              std::string_view ciphertext)
{
    // An empty ciphertext passes and gives an empty string, not nullopt.
    if (ciphertext.size() % kTextBlockBytes != 0)
        return std::nullopt;
    SecretString deciphered(ciphertext.size(), '\0');
    cipher.DecryptECBBlocks(ciphertext.data(), deciphered.data(), ciphertext.size() / kTextBlockBytes);
    return deciphered;
}

// An empty result is ambiguous: it can mean a refused control byte, a leading 0 byte or empty
// input.
SecretString CutAtTerminator(std::string_view deciphered)
{
    for (std::size_t i = 0; i < deciphered.size(); ++i) {
        const auto byte = static_cast<unsigned char>(deciphered[i]);
        if (byte == 0)
            return SecretString(deciphered.substr(0, i));
        if (!IsTextByte(byte))
            return {};
    }
    return SecretString(deciphered);
}

SecretString TextOfDecipheredBlocks(std::string_view deciphered)
{
    SecretString text = CutAtTerminator(deciphered);
    // For 32 deciphered bytes, a text of 20 leaves 12 and passes, while a cut at 10 leaves 22 and
    // is refused. Without a terminator the difference is 0.
    const bool terminator_in_last_block = deciphered.size() - text.size() <= kTextBlockBytes;
    if (terminator_in_last_block && IsValidUtf8(text))
        return text;
    return {};
}

std::optional<UndecryptableByte> FirstUndecryptableByte(std::string_view text) noexcept
{
    // Control bytes are ASCII and so well-formed UTF-8: one pass over the well-formed prefix
    // finds any that come before the first malformed byte.
    const std::size_t utf8_end = FirstInvalidUtf8Byte(text).value_or(text.size());
    for (std::size_t i = 0; i < utf8_end; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0)
            return UndecryptableByte{i, NonTextByte::Zero};
        if (!IsTextByte(byte))
            return UndecryptableByte{i, NonTextByte::Control};
    }
    // Reached only when the prefix held no zero or control byte, so the malformed byte is the
    // first obstacle.
    if (utf8_end < text.size())
        return UndecryptableByte{utf8_end, NonTextByte::NotUtf8};
    return std::nullopt;
}

} // namespace velmoran
