#pragma once

#include <cstddef>
#include <string.h> // explicit_bzero (glibc 2.25 and later, the BSDs)

// Overwrites key material with zeros. A memset of memory that is about to die is a dead store
// the optimiser may drop; explicit_bzero is guaranteed to stay. Being a library call, it is
// also never expanded inline into "rep stos", whose start-up costs more than wiping a few
// hundred bytes.
inline void SecureWipe(void* p, std::size_t n) noexcept
{
    // An empty buffer may have no storage at all, and explicit_bzero takes no null pointer.
    if (n != 0)
        explicit_bzero(p, n);
}
