#pragma once
// Rijndael on the processor's AES instructions (x86-64): no table look-ups, so the time taken
// does not depend on key or data. The round keys are the portable engine's, column words
// little-endian, which is the byte order the instructions read.

#include <cstddef>
#include <cstdint>

namespace velmoran::rijndael {

using RoundKey = std::uint32_t[4];

// True when this processor has the instructions; none of the functions below may run otherwise.
bool ProcessorHasAesInstructions() noexcept;

// SubWord of the key expansion.
std::uint32_t SubWordByInstruction(std::uint32_t word) noexcept;

// The equivalent inverse cipher's keys: rows 0 and rounds copied, rows between passed
// through InvMixColumns.
void InvertRoundKeysByInstruction(std::uint32_t rounds, const RoundKey* keys, RoundKey* inverseKeys) noexcept;

// count blocks of 16 bytes, several at a time; in and out are the same area or do not overlap.
void EncryptBlocksByInstruction(std::uint32_t rounds, const RoundKey* keys, const void* in, void* out,
                                std::size_t count) noexcept;
void DecryptBlocksByInstruction(std::uint32_t rounds, const RoundKey* inverseKeys, const void* in, void* out,
                                std::size_t count) noexcept;

} // namespace velmoran::rijndael
