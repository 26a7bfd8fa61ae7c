/*
 * Completes SHA-512 on top of the base class's buffering: Init loads the starting hash words,
 * Update absorbs bytes, and Final pads the message, writes the digest and wipes. The calls must
 * come in that order, because Update and Final both throw unless ready_ is set, and Final clears
 * it. The self-test drives this same path with two known messages.
 */
#include "sha512.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace velmoran {
namespace {

// FIPS 180-4 section 5.3.5.
constexpr std::array<std::uint64_t, 8> kInitialHashValue = {
    0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b, 0xa54ff53a5f1d36f1,
    0x510e527fade682d1, 0x9b05688c2b3e6c1f, 0x1f83d9abfb41bd6b, 0x5be0cd19137e2179,
};

void StoreBigEndian(std::uint64_t value, std::uint8_t* out) noexcept
{
    // Filled from the end, so the lowest 8 bits land in out[7]: 0x0102 gives six zero bytes, then
    // 01 and 02.
    for (int i = 7; i >= 0; --i) {
        out[i] = static_cast<std::uint8_t>(value);
        value >>= 8;
    }
}

bool DigestMatches(std::string_view message, const std::array<std::uint8_t, 64>& expected)
{
    TSha512 hash;
    hash.Init();
    hash.UpdateText(message);
    std::array<std::uint8_t, 64> digest{};
    hash.Final(digest.data());
    return digest == expected;
}

} // namespace

void TSha512::Init()
{
    if (ready_) // a component that is not ready holds nothing but zeros already
        Wipe();
    state_.hash_state = kInitialHashValue;
    ready_ = true;
}

void TSha512::Final(void* digest)
{
    if (!ready_)
        throw EHashError(kHashNotInitialized);
    // Update leaves at most 127 bytes buffered, so the marker always fits, and the bytes after it
    // are already the zero padding.
    state_.block_buffer[state_.buffer_fill] = 0x80;
    // After 111 bytes the marker sits at index 111 and the length still fits at 112 to 127; after
    // 112 it would collide with the length.
    if (state_.buffer_fill >= 112)
        CompressBlock(); // no room left for the length: it gets a block of its own
    StoreBigEndian(state_.bit_count_high, state_.block_buffer.data() + 112);
    StoreBigEndian(state_.bit_count_low, state_.block_buffer.data() + 120);
    CompressBlock();

    auto* out = static_cast<std::uint8_t*>(digest);
    for (std::size_t i = 0; i < state_.hash_state.size(); ++i)
        StoreBigEndian(state_.hash_state[i], out + 8 * i);
    // Only after the digest is stored, since this zeroes hash_state.
    Wipe();
}

bool TSha512::RunSelfTest()
{
    constexpr std::array<std::uint8_t, 64> kAbcDigest = {
        0xdd, 0xaf, 0x35, 0xa1, 0x93, 0x61, 0x7a, 0xba, 0xcc, 0x41, 0x73, 0x49, 0xae, 0x20, 0x41, 0x31,
        0x12, 0xe6, 0xfa, 0x4e, 0x89, 0xa9, 0x7e, 0xa2, 0x0a, 0x9e, 0xee, 0xe6, 0x4b, 0x55, 0xd3, 0x9a,
        0x21, 0x92, 0x99, 0x2a, 0x27, 0x4f, 0xc1, 0xa8, 0x36, 0xba, 0x3c, 0x23, 0xa3, 0xfe, 0xeb, 0xbd,
        0x45, 0x4d, 0x44, 0x23, 0x64, 0x3c, 0xe8, 0x0e, 0x2a, 0x9a, 0xc9, 0x4f, 0xa5, 0x4c, 0xa4, 0x9f,
    };
    constexpr std::array<std::uint8_t, 64> kTwoBlockDigest = {
        0x8e, 0x95, 0x9b, 0x75, 0xda, 0xe3, 0x13, 0xda, 0x8c, 0xf4, 0xf7, 0x28, 0x14, 0xfc, 0x14, 0x3f,
        0x8f, 0x77, 0x79, 0xc6, 0xeb, 0x9f, 0x7f, 0xa1, 0x72, 0x99, 0xae, 0xad, 0xb6, 0x88, 0x90, 0x18,
        0x50, 0x1d, 0x28, 0x9e, 0x49, 0x00, 0xf7, 0xe4, 0x33, 0x1b, 0x99, 0xde, 0xc4, 0xb5, 0x43, 0x3a,
        0xc7, 0xd3, 0x29, 0xee, 0xb6, 0xdd, 0x26, 0x54, 0x5e, 0x96, 0xe5, 0x5b, 0x87, 0x4b, 0xe9, 0x09,
    };
    // "abc" pads within one block; the second message is 112 bytes long, so it also tests the
    // extra block in Final.
    return DigestMatches("abc", kAbcDigest) &&
           DigestMatches("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmno"
                         "ijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
                         kTwoBlockDigest);
}

} // namespace velmoran
