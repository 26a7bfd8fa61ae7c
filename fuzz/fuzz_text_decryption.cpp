// The Encryption page's decryption of a pasted text. Deciphering random text almost never
// gives anything the checks after it look at, so the first byte picks what the rest is: the
// pasted text itself, the deciphered blocks (enciphered here under the same key, so that the
// checks see exactly these bytes), or a plaintext that must come back whole when it can.

#include "base64.h"
#include "block_filling.h"
#include "fuzz_check.h"
#include "rijndael.h"
#include "text_blocks.h"
#include "text_encryption.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace {

using namespace velmoran;

// Fixed filling, so that a finding replays.
class SameFilling final : public BlockFilling {
public:
    void Fill(std::span<std::uint8_t> bytes) override
    {
        for (std::uint8_t& b : bytes)
            b = 0xA5;
    }
};

// The key is fixed: the checks after deciphering do not depend on it.
struct KeyedRijndael {
    KeyedRijndael()
    {
        constexpr std::array<std::uint8_t, 8> key{1, 2, 3, 4, 5, 6, 7, 8};
        cipher.Init(key.data(), kTextKeyBits);
    }
    TRijndael cipher;
};

const TRijndael& KeyedCipher()
{
    static const KeyedRijndael keyed;
    return keyed.cipher;
}

void PastedText(std::string_view text) { (void)DecryptFromText(KeyedCipher(), text); }

void DecipheredBlocks(std::string_view bytes)
{
    std::string blocks(bytes.substr(0, bytes.size() - bytes.size() % kTextBlockBytes));
    KeyedCipher().EncryptECBBlocks(blocks.data(), blocks.data(), blocks.size() / kTextBlockBytes);
    const DecryptedText result = DecryptFromText(KeyedCipher(), WrapLines(EncodeBase64(blocks), kEncryptedLineWidth));
    if (result.outcome == DecryptOutcome::Decrypted)
        FuzzCheck(bytes.starts_with(result.text), "a decrypted text is the start of the deciphered blocks");
}

void RoundTrip(std::string_view plaintext)
{
    SameFilling filling;
    const DecryptedText result = DecryptFromText(KeyedCipher(), EncryptToText(KeyedCipher(), plaintext, filling));
    if (!plaintext.empty() && !FirstUndecryptableByte(plaintext))
        FuzzCheck(result.outcome == DecryptOutcome::Decrypted && result.text == plaintext,
                  "a text with no undecryptable byte comes back whole");
    else
        FuzzCheck(result.outcome != DecryptOutcome::Decrypted || plaintext.starts_with(result.text),
                  "a text that cannot come back whole comes back cut or not at all");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        PastedText(rest);
        break;
    case 1:
        DecipheredBlocks(rest);
        break;
    default:
        RoundTrip(rest);
        break;
    }
    return 0;
}
