#pragma once

#include <cstddef>

// Overwrites key material with zeros. A plain memset on memory that is about to die is a dead
// store the optimiser may drop; writing through a volatile pointer keeps every store.
inline void SecureWipe(void* p, std::size_t n) noexcept
{
    auto* bytes = static_cast<volatile unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = 0;
}
