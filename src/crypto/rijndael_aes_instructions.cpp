/*
 * Runs AES rounds with the processor's own instructions on x86-64; on other targets the same
 * functions abort if called. The two block functions wrap their round code in a lambda, and
 * InGroups hands it runs of 8, 4 or 1 blocks, so one loop decides the grouping for both
 * directions. Decryption needs the keys that InvertRoundKeysByInstruction makes from the
 * encryption keys, so that conversion comes first. Nothing is kept between calls.
 */
#include "rijndael_aes_instructions.h"

#if defined(__x86_64__)

#include <immintrin.h>

namespace velmoran::rijndael {
namespace {

// Blocks in flight at once: the instructions take several cycles each but a new one can start
// every cycle, so independent blocks fill the pipeline.
constexpr std::size_t kGroup = 8;

// A RoundKey is only guaranteed the alignment of a 32-bit word, so the load must be the unaligned
// one.
inline __m128i LoadKey(const RoundKey& key) noexcept
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(key));
}

// The target attribute permits the AES intrinsics here even when the file is built for plain
// x86-64. All N blocks are loaded before the first is stored, so in and out may be the same area.
template <std::size_t N>
__attribute__((target("aes"))) inline void EncryptGroup(std::uint32_t rounds, const RoundKey* keys,
                                                        const std::uint8_t* in, std::uint8_t* out) noexcept
{
    __m128i x[N];
    const __m128i first = LoadKey(keys[0]);
    for (std::size_t j = 0; j < N; ++j)
        x[j] = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * j)), first);
    // With 10 rounds this loop applies keys 1 to 9; key 10 goes to the last round, which has no
    // MixColumns and therefore its own instruction.
    for (std::uint32_t r = 1; r < rounds; ++r) {
        const __m128i key = LoadKey(keys[r]);
        for (std::size_t j = 0; j < N; ++j)
            x[j] = _mm_aesenc_si128(x[j], key);
    }
    const __m128i last = LoadKey(keys[rounds]);
    for (std::size_t j = 0; j < N; ++j)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * j), _mm_aesenclast_si128(x[j], last));
}

template <std::size_t N>
__attribute__((target("aes"))) inline void DecryptGroup(std::uint32_t rounds, const RoundKey* keys,
                                                        const std::uint8_t* in, std::uint8_t* out) noexcept
{
    __m128i x[N];
    const __m128i first = LoadKey(keys[rounds]);
    for (std::size_t j = 0; j < N; ++j)
        x[j] = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * j)), first);
    // aesdec applies InvMixColumns before it adds the key, so these middle keys must have been
    // through it too. rounds must be at least 1, or the unsigned counter wraps.
    for (std::uint32_t r = rounds - 1; r > 0; --r) {
        const __m128i key = LoadKey(keys[r]);
        for (std::size_t j = 0; j < N; ++j)
            x[j] = _mm_aesdec_si128(x[j], key);
    }
    const __m128i last = LoadKey(keys[0]);
    for (std::size_t j = 0; j < N; ++j)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * j), _mm_aesdeclast_si128(x[j], last));
}

// Groups of kGroup, then of 4, then single blocks.
template <class Group>
void InGroups(const void* in_blocks, void* out_blocks, std::size_t count, Group group) noexcept
{
    const auto* in = static_cast<const std::uint8_t*>(in_blocks);
    auto* out = static_cast<std::uint8_t*>(out_blocks);
    std::size_t done = 0;
    for (; done + kGroup <= count; done += kGroup)
        group.template operator()<kGroup>(in + 16 * done, out + 16 * done);
    // At most 7 blocks are left here, so one group of 4 is enough: 15 blocks go as 8, then 4, then
    // three singles.
    if (done + 4 <= count) {
        group.template operator()<4>(in + 16 * done, out + 16 * done);
        done += 4;
    }
    for (; done < count; ++done)
        group.template operator()<1>(in + 16 * done, out + 16 * done);
}

} // namespace

bool ProcessorHasAesInstructions() noexcept
{
    return __builtin_cpu_supports("aes");
}

__attribute__((target("aes"))) std::uint32_t SubWordByInstruction(std::uint32_t word) noexcept
{
    // The assist instruction returns SubWord of its second 32-bit lane in its first.
    const __m128i lanes = _mm_set_epi32(0, 0, static_cast<int>(word), 0);
    // The lane read back carries neither the rotation nor the round constant; ExpandKeyWords
    // applies both itself.
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_aeskeygenassist_si128(lanes, 0)));
}

__attribute__((target("aes"))) void InvertRoundKeysByInstruction(std::uint32_t rounds, const RoundKey* keys,
                                                                 RoundKey* inverseKeys) noexcept
{
    for (std::uint32_t r = 0; r <= rounds; ++r) {
        __m128i key = LoadKey(keys[r]);
        // Keys 0 and rounds are used in DecryptGroup where no InvMixColumns takes place, so they
        // stay as they are.
        if (r != 0 && r != rounds)
            key = _mm_aesimc_si128(key);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(inverseKeys[r]), key);
    }
}

void EncryptBlocksByInstruction(std::uint32_t rounds, const RoundKey* keys, const void* in, void* out,
                                std::size_t count) noexcept
{
    InGroups(in, out, count, [&]<std::size_t N>(const std::uint8_t* i, std::uint8_t* o) {
        EncryptGroup<N>(rounds, keys, i, o);
    });
}

void DecryptBlocksByInstruction(std::uint32_t rounds, const RoundKey* inverseKeys, const void* in, void* out,
                                std::size_t count) noexcept
{
    InGroups(in, out, count, [&]<std::size_t N>(const std::uint8_t* i, std::uint8_t* o) {
        DecryptGroup<N>(rounds, inverseKeys, i, o);
    });
}

} // namespace velmoran::rijndael

#else

// Elsewhere the portable engine is the only one: the processor never reports the
// instructions, so nothing below is ever called.
#include <cstdlib>

namespace velmoran::rijndael {

bool ProcessorHasAesInstructions() noexcept
{
    return false;
}

std::uint32_t SubWordByInstruction(std::uint32_t) noexcept
{
    // Any word returned here would silently produce a wrong key schedule, so a call ends the
    // process instead.
    std::abort();
}

void InvertRoundKeysByInstruction(std::uint32_t, const RoundKey*, RoundKey*) noexcept
{
    std::abort();
}

void EncryptBlocksByInstruction(std::uint32_t, const RoundKey*, const void*, void*, std::size_t) noexcept
{
    std::abort();
}

void DecryptBlocksByInstruction(std::uint32_t, const RoundKey*, const void*, void*, std::size_t) noexcept
{
    std::abort();
}

} // namespace velmoran::rijndael

#endif
