/*
 * Hashes a text in one pass with TSha512, whose digest fills the whole key block.
 */
#include "hash_phrase.h"

#include "sha512.h"

namespace velmoran {

void HashPhraseToKey(std::string_view text, std::span<std::uint8_t, kKeyBlockBytes> key)
{
    TSha512 hash;
    hash.Init();
    hash.UpdateText(text);
    hash.Final(key.data());
}

} // namespace velmoran
