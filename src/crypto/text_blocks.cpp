#include "text_blocks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "secure_wipe.h"
#include "utf8_check.h"

namespace velmoran {
namespace {

bool IsTextByte(unsigned char byte) noexcept
{
    return byte == '\t' || byte == '\n' || byte == '\r' || byte >= 32;
}

} // namespace

std::string EncryptTextBlocks(const TBlockCipher128& cipher, std::string_view text,
                              BlockFilling& filling)
{
    std::string ciphertext((text.size() + kTextBlockBytes - 1) / kTextBlockBytes * kTextBlockBytes, '\0');
    std::array<std::uint8_t, kTextBlockBytes> block{};
    for (std::size_t pos = 0; pos < text.size(); pos += kTextBlockBytes) {
        const std::size_t taken = std::min(kTextBlockBytes, text.size() - pos);
        std::memcpy(block.data(), text.data() + pos, taken);
        if (taken < kTextBlockBytes) {
            block[taken] = 0;
            filling.Fill(std::span(block).subspan(taken + 1));
        }
        cipher.EncryptECB(block.data(), ciphertext.data() + pos);
    }
    SecureWipe(block.data(), block.size());
    return ciphertext;
}

std::optional<std::string> DecryptTextBlocks(const TBlockCipher128& cipher,
                                             std::string_view ciphertext)
{
    if (ciphertext.size() % kTextBlockBytes != 0)
        return std::nullopt;
    std::string deciphered(ciphertext.size(), '\0');
    for (std::size_t pos = 0; pos < ciphertext.size(); pos += kTextBlockBytes)
        cipher.DecryptECB(ciphertext.data() + pos, deciphered.data() + pos);
    return deciphered;
}

std::string CutAtTerminator(std::string_view deciphered)
{
    for (std::size_t i = 0; i < deciphered.size(); ++i) {
        const auto byte = static_cast<unsigned char>(deciphered[i]);
        if (byte == 0)
            return std::string(deciphered.substr(0, i));
        if (!IsTextByte(byte))
            return {};
    }
    return std::string(deciphered);
}

std::string TextOfDecipheredBlocks(std::string_view deciphered)
{
    std::string text = CutAtTerminator(deciphered);
    const bool terminator_in_last_block = deciphered.size() - text.size() <= kTextBlockBytes;
    if (terminator_in_last_block && IsValidUtf8(text))
        return text;
    SecureWipe(text.data(), text.size());
    return {};
}

} // namespace velmoran
