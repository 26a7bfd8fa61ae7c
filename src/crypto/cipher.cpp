/*
 * Switches the ready flag on after a valid key size and off in Wipe.
 */
#include "cipher.h"

namespace velmoran {

void TCipher::Init(const void*, std::uint32_t size_bits, const void*)
{
    // Virtual, so derived classes clear their state too.
    if (Ready)
        Wipe();
    if (size_bits == 0 || size_bits % 4 != 0 || size_bits > static_cast<std::uint32_t>(MaxKeySize()))
        throw ECipherError("Invalid key size");
    Ready = true;
}

void TCipher::Wipe()
{
    Ready = false;
}

} // namespace velmoran
