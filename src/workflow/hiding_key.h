#pragma once
// Which key hides a message and finds it again: the password's key block when the password is
// used, else the digest of the fallback phrase.

#include "stego_method.h"

#include <functional>
#include <string_view>

namespace velmoran {

// Writes the password's key block into the block it is given. Called only when the password is
// used, since working it out may ask the user for the phrase or fail.
using PasswordKeySource = std::function<void(StegoKeyBlock&)>;

// Fills `key` with the hiding key. Nothing else keeps a copy of the key material.
void ChooseHidingKey(bool use_password, const PasswordKeySource& password_key, std::string_view fallback_phrase,
                     StegoKeyBlock& key);

} // namespace velmoran
