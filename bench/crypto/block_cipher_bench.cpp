// Throughput of 1 MiB in ECB (one call for the whole buffer, as the text page makes) and in
// CTR, and key setup per Init, each beside nettle's same cipher in alternating rounds of one
// benchmark. Run with NETTLE_FAT_OVERRIDE=none (scripts/bench.sh sets it) so that nettle's AES
// is its portable C code rather than AES-NI: the reference for both Rijndael engines. Our Init
// prepares both directions and enciphers the zero IV block, so every key-setup reference does
// the same: nettle's AES sets the encryption key, inverts it and enciphers one block.
#include "paired_measure.h"
#include "rijndael.h"
#include "serpent.h"
#include "twofish.h"

#include <benchmark/benchmark.h>
#include <nettle/aes.h>
#include <nettle/ctr.h>
#include <nettle/serpent.h>
#include <nettle/twofish.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using velmoran::TRijndael;
using velmoran::TRijndaelEngine;
using velmoran::TSerpent;
using velmoran::TTwofish;
using velmoran::bench::ReportCallTime;
using velmoran::bench::ReportThroughput;

// Compares three block ciphers with nettle's through shared templates for ECB, CTR and key setup.
// Each benchmark prepares a nettle context or setup function and hands it, with our cipher object,
// to a template, which initialises our side and times both in turn. Both sides use 128-bit keys
// from the same pattern, so the ratios compare equal work. Rijndael is measured once per engine
// and skipped where the processor lacks the one asked for.
constexpr std::size_t kBufferBytes = 1 << 20;

// The sum is cut to eight bits: entry 0 is 0x5A, and entry 13 is 90 + 169 = 259, stored as 3.
// Callers here ask for 128 bits, so nettle reads just the first 16 of the 32 bytes.
std::array<std::uint8_t, 32> Key()
{
    std::array<std::uint8_t, 32> key{};
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(0x5A + 13 * i);
    return key;
}

// The nettle context must already hold its key and must belong to the function passed with it,
// because the untyped pointer hides any mismatch from the compiler. Each side enciphers its own
// buffer in place, so one call's output is the next call's input and neither side disturbs the
// other's data.
template <class Cipher>
void EcbThroughput(benchmark::State& state, Cipher& cipher, const void* nettleContext, nettle_cipher_func* nettleEncrypt)
{
    cipher.Init(Key().data(), 128);
    std::vector<std::uint8_t> ours(kBufferBytes, 1), theirs(kBufferBytes, 1);
    ReportThroughput(
        state, kBufferBytes,
        [&] {
            // Our call counts blocks, 1048576 / 16 = 65536 here, whereas nettle's takes the length
            // in bytes.
            cipher.EncryptECBBlocks(ours.data(), ours.data(), ours.size() / 16);
            benchmark::DoNotOptimize(ours.data());
        },
        [&] {
            nettleEncrypt(nettleContext, theirs.size(), theirs.data(), theirs.data());
            benchmark::DoNotOptimize(theirs.data());
        });
}

template <class Cipher>
void CtrThroughput(benchmark::State& state, Cipher& cipher, const void* nettleContext, nettle_cipher_func* nettleEncrypt)
{
    // Both sides start from a zero counter. ctr_crypt advances this array as it goes, by 65536
    // blocks per call, so later calls continue the key stream instead of repeating it.
    std::array<std::uint8_t, 16> counter{};
    cipher.Init(Key().data(), 128, counter.data());
    std::vector<std::uint8_t> ours(kBufferBytes, 1), theirs(kBufferBytes, 1);
    ReportThroughput(
        state, kBufferBytes,
        [&] {
            cipher.EncryptCTR(ours.data(), ours.data(), ours.size());
            benchmark::DoNotOptimize(ours.data());
        },
        [&] {
            ctr_crypt(nettleContext, nettleEncrypt, 16, counter.data(), theirs.size(), theirs.data(), theirs.data());
            benchmark::DoNotOptimize(theirs.data());
        });
}

// Both lambdas bump the first byte of one shared key, so successive setups never get the same key
// and no result can be reused. The byte wraps from 255 to 0, which does no harm as any value is a
// valid key byte.
template <class Cipher, class NettleSetup>
void KeySetup(benchmark::State& state, Cipher& cipher, NettleSetup nettleSetup)
{
    auto key = Key();
    ReportCallTime(
        state,
        [&] {
            cipher.Init(key.data(), 128);
            benchmark::DoNotOptimize(&cipher);
            ++key[0];
        },
        [&] {
            nettleSetup(key.data());
            ++key[0];
        });
}

// Keyed once on first use and kept for the whole process, since the templates hold only a pointer
// to it.
const aes128_ctx& NettleAes()
{
    static const aes128_ctx context = [] {
        aes128_ctx c;
        aes128_set_encrypt_key(&c, Key().data());
        return c;
    }();
    return context;
}

// nettle_cipher_func takes its context as a const void pointer, while aes128_encrypt names its own
// context type; the cast lets it pass through the templates. The context handed along with it must
// be an aes128_ctx.
auto* const kNettleAesEncrypt = reinterpret_cast<nettle_cipher_func*>(aes128_encrypt);

void BM_RijndaelEcb(benchmark::State& state, TRijndaelEngine engine)
{
    // Asked before the cipher is built, so an engine that cannot run here is reported as skipped
    // and never constructed.
    if (!TRijndael::EngineAvailable(engine))
        return state.SkipWithError("this processor has no AES instructions");
    TRijndael cipher(engine);
    EcbThroughput(state, cipher, &NettleAes(), kNettleAesEncrypt);
}

void BM_RijndaelCtr(benchmark::State& state, TRijndaelEngine engine)
{
    if (!TRijndael::EngineAvailable(engine))
        return state.SkipWithError("this processor has no AES instructions");
    TRijndael cipher(engine);
    CtrThroughput(state, cipher, &NettleAes(), kNettleAesEncrypt);
}

void BM_RijndaelKeySetup(benchmark::State& state, TRijndaelEngine engine)
{
    if (!TRijndael::EngineAvailable(engine))
        return state.SkipWithError("this processor has no AES instructions");
    TRijndael cipher(engine);
    aes128_ctx encrypt, decrypt;
    // Enciphered in place, so each setup's block depends on the one before and the encryption
    // cannot be dropped as unused.
    std::array<std::uint8_t, 16> iv{};
    KeySetup(state, cipher, [&](const std::uint8_t* key) {
        aes128_set_encrypt_key(&encrypt, key);
        aes128_invert_key(&decrypt, &encrypt);
        aes128_encrypt(&encrypt, iv.size(), iv.data(), iv.data());
        benchmark::DoNotOptimize(&decrypt);
        benchmark::DoNotOptimize(iv.data());
    });
}

void BM_TwofishEcb(benchmark::State& state)
{
    twofish_ctx context;
    twofish128_set_key(&context, Key().data());
    TTwofish cipher;
    EcbThroughput(state, cipher, &context, reinterpret_cast<nettle_cipher_func*>(twofish_encrypt));
}

// No inversion step as with AES: nettle's Twofish uses one context for both directions, so setting
// the key prepares decryption too.
void BM_TwofishKeySetup(benchmark::State& state)
{
    TTwofish cipher;
    twofish_ctx context;
    std::array<std::uint8_t, 16> iv{};
    KeySetup(state, cipher, [&](const std::uint8_t* key) {
        twofish128_set_key(&context, key);
        twofish_encrypt(&context, iv.size(), iv.data(), iv.data());
        benchmark::DoNotOptimize(iv.data());
    });
}

void BM_SerpentEcb(benchmark::State& state)
{
    serpent_ctx context;
    serpent128_set_key(&context, Key().data());
    TSerpent cipher;
    EcbThroughput(state, cipher, &context, reinterpret_cast<nettle_cipher_func*>(serpent_encrypt));
}

// As with Twofish, a single nettle context serves both directions, so the key call and one
// enciphered block match the work of Init.
void BM_SerpentKeySetup(benchmark::State& state)
{
    TSerpent cipher;
    serpent_ctx context;
    std::array<std::uint8_t, 16> iv{};
    KeySetup(state, cipher, [&](const std::uint8_t* key) {
        serpent128_set_key(&context, key);
        serpent_encrypt(&context, iv.size(), iv.data(), iv.data());
        benchmark::DoNotOptimize(iv.data());
    });
}

BENCHMARK_CAPTURE(BM_RijndaelEcb, AesInstructions, TRijndaelEngine::AesInstructions);
BENCHMARK_CAPTURE(BM_RijndaelEcb, Portable, TRijndaelEngine::Portable);
BENCHMARK_CAPTURE(BM_RijndaelCtr, AesInstructions, TRijndaelEngine::AesInstructions);
BENCHMARK_CAPTURE(BM_RijndaelCtr, Portable, TRijndaelEngine::Portable);
BENCHMARK_CAPTURE(BM_RijndaelKeySetup, AesInstructions, TRijndaelEngine::AesInstructions);
BENCHMARK_CAPTURE(BM_RijndaelKeySetup, Portable, TRijndaelEngine::Portable);
BENCHMARK(BM_TwofishEcb);
BENCHMARK(BM_TwofishKeySetup);
BENCHMARK(BM_SerpentEcb);
BENCHMARK(BM_SerpentKeySetup);

} // namespace
