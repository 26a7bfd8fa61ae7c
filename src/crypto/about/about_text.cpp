#include "about_text.h"

#include <array>

#include "about_block.h"
#include "hash_phrase.h"
#include "rijndael.h"
#include "secure_wipe.h"
#include "text_blocks.h"
#include "text_encryption.h"

namespace velmoran {

std::string LoadAboutText()
{
    std::array<std::uint8_t, kKeyBlockBytes> key{};
    HashPhraseToKey(kAboutKeyPhrase, key);
    TRijndael cipher;
    cipher.Init(key.data(), kTextKeyBits);
    SecureWipe(key.data(), key.size());

    const std::string_view stored(reinterpret_cast<const char*>(AboutBlock.data()), AboutBlock.size());
    // The About text is public; it only travels in the same form as a secret text.
    return std::string(CutAtTerminator(DecryptTextBlocks(cipher, stored).value()).View());
}

} // namespace velmoran
