// ECB throughput (our EncryptECB one block at a time, nettle on the whole buffer) and key setup
// per Init, each timed alternately with nettle's same cipher in the same run. Run with
// NETTLE_FAT_OVERRIDE=none (scripts/bench.sh sets it) so that nettle's AES is its portable C
// code rather than AES-NI. Our Init also prepares the decryption direction and encrypts the
// zero IV; nettle's AES reference therefore sets the encryption key and inverts it.
#include "paired_measure.h"
#include "rijndael.h"
#include "serpent.h"
#include "twofish.h"

#include <benchmark/benchmark.h>
#include <nettle/aes.h>
#include <nettle/serpent.h>
#include <nettle/twofish.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using velmoran::bench::ReportCallTime;
using velmoran::bench::ReportThroughput;

constexpr std::size_t kBufferBytes = 16 * 1024;

std::array<std::uint8_t, 32> Key()
{
    std::array<std::uint8_t, 32> key{};
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(0x5A + 13 * i);
    return key;
}

template <class Cipher>
void EncryptBlockByBlock(const Cipher& cipher, std::vector<std::uint8_t>& buffer)
{
    for (std::size_t i = 0; i < buffer.size(); i += 16)
        cipher.EncryptECB(buffer.data() + i, buffer.data() + i);
    benchmark::DoNotOptimize(buffer.data());
}

template <class Cipher, class NettleContext, class NettleEncrypt>
void Throughput(benchmark::State& state, const NettleContext& context, NettleEncrypt nettleEncrypt)
{
    const auto key = Key();
    Cipher cipher;
    cipher.Init(key.data(), 128);
    std::vector<std::uint8_t> ours(kBufferBytes, 1), theirs(kBufferBytes, 1);
    ReportThroughput(
        state, kBufferBytes, [&] { EncryptBlockByBlock(cipher, ours); },
        [&] {
            nettleEncrypt(&context, theirs.size(), theirs.data(), theirs.data());
            benchmark::DoNotOptimize(theirs.data());
        });
}

template <class Cipher, class NettleSetKey>
void KeySetup(benchmark::State& state, NettleSetKey nettleSetKey)
{
    auto key = Key();
    Cipher cipher;
    ReportCallTime(
        state,
        [&] {
            cipher.Init(key.data(), 128);
            benchmark::DoNotOptimize(&cipher);
            ++key[0];
        },
        [&] {
            nettleSetKey(key.data());
            ++key[0];
        });
}

void BM_RijndaelEcb(benchmark::State& state)
{
    aes128_ctx context;
    aes128_set_encrypt_key(&context, Key().data());
    Throughput<velmoran::TRijndael>(state, context, aes128_encrypt);
}

void BM_RijndaelKeySetup(benchmark::State& state)
{
    aes128_ctx encrypt, decrypt;
    KeySetup<velmoran::TRijndael>(state, [&](const std::uint8_t* key) {
        aes128_set_encrypt_key(&encrypt, key);
        aes128_invert_key(&decrypt, &encrypt);
        benchmark::DoNotOptimize(&decrypt);
    });
}

void BM_TwofishEcb(benchmark::State& state)
{
    twofish_ctx context;
    twofish128_set_key(&context, Key().data());
    Throughput<velmoran::TTwofish>(state, context, twofish_encrypt);
}

void BM_TwofishKeySetup(benchmark::State& state)
{
    twofish_ctx context;
    KeySetup<velmoran::TTwofish>(state, [&](const std::uint8_t* key) {
        twofish128_set_key(&context, key);
        benchmark::DoNotOptimize(&context);
    });
}

void BM_SerpentEcb(benchmark::State& state)
{
    serpent_ctx context;
    serpent128_set_key(&context, Key().data());
    Throughput<velmoran::TSerpent>(state, context, serpent_encrypt);
}

void BM_SerpentKeySetup(benchmark::State& state)
{
    serpent_ctx context;
    KeySetup<velmoran::TSerpent>(state, [&](const std::uint8_t* key) {
        serpent128_set_key(&context, key);
        benchmark::DoNotOptimize(&context);
    });
}

BENCHMARK(BM_RijndaelEcb);
BENCHMARK(BM_RijndaelKeySetup);
BENCHMARK(BM_TwofishEcb);
BENCHMARK(BM_TwofishKeySetup);
BENCHMARK(BM_SerpentEcb);
BENCHMARK(BM_SerpentKeySetup);

} // namespace
