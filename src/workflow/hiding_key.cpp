/*
 * Hands the caller's block straight to whichever source is chosen; an exception from password_key
 * passes through to the caller.
 */
#include "hiding_key.h"

#include "hash_phrase.h"

namespace velmoran {

void ChooseHidingKey(bool use_password, const PasswordKeySource& password_key, std::string_view fallback_phrase,
                     StegoKeyBlock& key)
{
    if (use_password)
        password_key(key);
    else
        HashPhraseToKey(fallback_phrase, key);
}

} // namespace velmoran
