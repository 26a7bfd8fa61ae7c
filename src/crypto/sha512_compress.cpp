#include "sha512_compress.h"

#include <cstring>

#include "secure_wipe.h"

namespace velmoran {
namespace {

constexpr std::array<std::uint64_t, 80> kRoundConstants = {
    0x428a2f98d728ae22, 0x7137449123ef65cd, 0xb5c0fbcfec4d3b2f, 0xe9b5dba58189dbbc,
    0x3956c25bf348b538, 0x59f111f1b605d019, 0x923f82a4af194f9b, 0xab1c5ed5da6d8118,
    0xd807aa98a3030242, 0x12835b0145706fbe, 0x243185be4ee4b28c, 0x550c7dc3d5ffb4e2,
    0x72be5d74f27b896f, 0x80deb1fe3b1696b1, 0x9bdc06a725c71235, 0xc19bf174cf692694,
    0xe49b69c19ef14ad2, 0xefbe4786384f25e3, 0x0fc19dc68b8cd5b5, 0x240ca1cc77ac9c65,
    0x2de92c6f592b0275, 0x4a7484aa6ea6e483, 0x5cb0a9dcbd41fbd4, 0x76f988da831153b5,
    0x983e5152ee66dfab, 0xa831c66d2db43210, 0xb00327c898fb213f, 0xbf597fc7beef0ee4,
    0xc6e00bf33da88fc2, 0xd5a79147930aa725, 0x06ca6351e003826f, 0x142929670a0e6e70,
    0x27b70a8546d22ffc, 0x2e1b21385c26c926, 0x4d2c6dfc5ac42aed, 0x53380d139d95b3df,
    0x650a73548baf63de, 0x766a0abb3c77b2a8, 0x81c2c92e47edaee6, 0x92722c851482353b,
    0xa2bfe8a14cf10364, 0xa81a664bbc423001, 0xc24b8b70d0f89791, 0xc76c51a30654be30,
    0xd192e819d6ef5218, 0xd69906245565a910, 0xf40e35855771202a, 0x106aa07032bbd1b8,
    0x19a4c116b8d2d0c8, 0x1e376c085141ab53, 0x2748774cdf8eeb99, 0x34b0bcb5e19b48a8,
    0x391c0cb3c5c95a63, 0x4ed8aa4ae3418acb, 0x5b9cca4f7763e373, 0x682e6ff3d6b2b8a3,
    0x748f82ee5defb2fc, 0x78a5636f43172f60, 0x84c87814a1f0ab72, 0x8cc702081a6439ec,
    0x90befffa23631e28, 0xa4506cebde82bde9, 0xbef9a3f7b2c67915, 0xc67178f2e372532b,
    0xca273eceea26619c, 0xd186b8c721c0c207, 0xeada7dd6cde0eb1e, 0xf57d4f7fee6ed178,
    0x06f067aa72176fba, 0x0a637dc5a2c898a6, 0x113f9804bef90dae, 0x1b710b35131c471b,
    0x28db77f523047d84, 0x32caab7b40c72493, 0x3c9ebe0a15c9bebc, 0x431d67c49c100d4c,
    0x4cc5d4becb3e42b6, 0x597f299cfc657e2a, 0x5fcb6fab3ad6faec, 0x6c44198c4a475817,
};

constexpr std::uint64_t Rotr(std::uint64_t x, int n) noexcept { return (x >> n) | (x << (64 - n)); }
constexpr std::uint64_t BigSigma0(std::uint64_t x) noexcept { return Rotr(x, 28) ^ Rotr(x, 34) ^ Rotr(x, 39); }
constexpr std::uint64_t BigSigma1(std::uint64_t x) noexcept { return Rotr(x, 14) ^ Rotr(x, 18) ^ Rotr(x, 41); }
constexpr std::uint64_t Choose(std::uint64_t e, std::uint64_t f, std::uint64_t g) noexcept { return g ^ (e & (f ^ g)); }
constexpr std::uint64_t Majority(std::uint64_t a, std::uint64_t b, std::uint64_t c) noexcept { return (a & b) | (c & (a | b)); }

std::uint64_t LoadBigEndian(const std::uint8_t* p) noexcept
{
    return (std::uint64_t{p[0]} << 56) | (std::uint64_t{p[1]} << 48) | (std::uint64_t{p[2]} << 40) |
           (std::uint64_t{p[3]} << 32) | (std::uint64_t{p[4]} << 24) | (std::uint64_t{p[5]} << 16) |
           (std::uint64_t{p[6]} << 8) | std::uint64_t{p[7]};
}

// One round with the working variables named by role; the caller rotates the roles instead of
// moving eight values around.
inline void Round(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t& d,
                  std::uint64_t e, std::uint64_t f, std::uint64_t g, std::uint64_t& h,
                  std::uint64_t k_plus_w) noexcept
{
    const std::uint64_t t1 = h + k_plus_w + Choose(e, f, g) + BigSigma1(e);
    d += t1;
    h = t1 + BigSigma0(a) + Majority(a, b, c);
}

// Two schedule words side by side in one vector register (GCC's vector extension: SSE2 or AVX
// on x86-64). Word t + 1 depends on word t - 1 at the nearest, so pairs are independent.
using WordPair = std::uint64_t __attribute__((vector_size(16)));

WordPair LoadPair(const std::uint64_t* words) noexcept
{
    WordPair pair;
    std::memcpy(&pair, words, sizeof pair);
    return pair;
}

WordPair RotrPair(WordPair x, int n) noexcept { return (x >> n) | (x << (64 - n)); }
WordPair SmallSigma0(WordPair x) noexcept { return RotrPair(x, 1) ^ RotrPair(x, 8) ^ (x >> 7); }
WordPair SmallSigma1(WordPair x) noexcept { return RotrPair(x, 19) ^ RotrPair(x, 61) ^ (x >> 6); }

// Schedule words t and t + 1 from the sixteen before them.
inline void ExpandSchedulePair(std::uint64_t (&w)[80], int t) noexcept
{
    const WordPair next = SmallSigma1(LoadPair(w + t - 2)) + LoadPair(w + t - 7) +
                          SmallSigma0(LoadPair(w + t - 15)) + LoadPair(w + t - 16);
    std::memcpy(w + t, &next, sizeof next);
}

} // namespace

// On x86-64 a second copy is built for processors with AVX2 and BMI2, whose three-operand
// instructions save most register copies; the loader picks the one the processor can run.
#if defined(__x86_64__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
void Sha512CompressBlocks(std::array<std::uint64_t, 8>& state, const std::uint8_t* blocks,
                          std::size_t block_count) noexcept
{
    std::uint64_t w[80];
    for (; block_count > 0; --block_count, blocks += 128) {
        for (int t = 0; t < 16; ++t)
            w[t] = LoadBigEndian(blocks + 8 * t);
        // Plain locals, never address-taken, so they can stay in registers.
        std::uint64_t a = state[0], b = state[1], c = state[2], d = state[3];
        std::uint64_t e = state[4], f = state[5], g = state[6], h = state[7];
        for (int t = 0; t < 80; t += 8) {
            // The schedule runs sixteen words ahead of the rounds, interleaved with them, so
            // the vector unit expands it while the integer unit runs the rounds.
            const bool expand = t + 16 < 80;
            if (expand)
                ExpandSchedulePair(w, t + 16);
            Round(a, b, c, d, e, f, g, h, kRoundConstants[t + 0] + w[t + 0]);
            Round(h, a, b, c, d, e, f, g, kRoundConstants[t + 1] + w[t + 1]);
            if (expand)
                ExpandSchedulePair(w, t + 18);
            Round(g, h, a, b, c, d, e, f, kRoundConstants[t + 2] + w[t + 2]);
            Round(f, g, h, a, b, c, d, e, kRoundConstants[t + 3] + w[t + 3]);
            if (expand)
                ExpandSchedulePair(w, t + 20);
            Round(e, f, g, h, a, b, c, d, kRoundConstants[t + 4] + w[t + 4]);
            Round(d, e, f, g, h, a, b, c, kRoundConstants[t + 5] + w[t + 5]);
            if (expand)
                ExpandSchedulePair(w, t + 22);
            Round(c, d, e, f, g, h, a, b, kRoundConstants[t + 6] + w[t + 6]);
            Round(b, c, d, e, f, g, h, a, kRoundConstants[t + 7] + w[t + 7]);
        }
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
        state[5] += f;
        state[6] += g;
        state[7] += h;
    }
    SecureWipe(w, sizeof w);
}

} // namespace velmoran
