#pragma once

#include <cstddef>
#include <cstring>

// Overwrites key material with zeros. A memset of memory that is about to die is a dead store
// the optimiser may drop; the empty asm statement claims to read that memory, so it must stay.
inline void SecureWipe(void* p, std::size_t n) noexcept
{
    std::memset(p, 0, n);
    __asm__ __volatile__("" : : "r"(p) : "memory");
}
