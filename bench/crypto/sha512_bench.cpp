// TSha512 against nettle's and OpenSSL's SHA-512, timed alternately in the same run: throughput
// on 1 MiB, and the cost of a whole digest (Init, Update, Final) of a 20-byte text.
#include "paired_measure.h"
#include "sha512.h"

#include <benchmark/benchmark.h>
#include <nettle/sha2.h>
#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace {

// Times the project's SHA-512 against two libraries, on a large buffer and on a very short text.
// Three small functions with the same signature each make one complete digest, from fresh state to
// output, and the two templates take the reference as a parameter. Every benchmark thus pairs our
// function with one library on the same message.
constexpr std::size_t kMiB = 1 << 20;
// Digests of short texts are timed in batches so the clock reads do not dominate.
constexpr int kDigestsPerCall = 100;

using Digest = std::array<std::uint8_t, 64>;

// The generator restarts from the same seed on each call, so the message is the same in every run
// and for both references.
std::string RandomBytes(std::size_t size)
{
    std::mt19937 rng(42);
    std::string bytes(size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(rng());
    return bytes;
}

// A new hash object per call keeps the setup cost inside the measured time, as the two reference
// functions do.
void OursDigest(const std::string& message, Digest& digest)
{
    velmoran::TSha512 hash;
    hash.Init();
    hash.UpdateText(message);
    hash.Final(digest.data());
}

void NettleDigest(const std::string& message, Digest& digest)
{
    sha512_ctx context;
    sha512_init(&context);
    sha512_update(&context, message.size(), reinterpret_cast<const std::uint8_t*>(message.data()));
    sha512_digest(&context, digest.size(), digest.data());
}

// EVP_Digest does setup, update and finish in one call and manages its own context, a cost that
// shows mainly on short texts. The last argument, null, selects no particular engine.
void OpenSslDigest(const std::string& message, Digest& digest)
{
    unsigned int length = 0;
    EVP_Digest(message.data(), message.size(), digest.data(), &length, EVP_sha512(), nullptr);
}

template <class Reference>
void Throughput(benchmark::State& state, Reference reference)
{
    const std::string message = RandomBytes(kMiB);
    Digest digest{};
    velmoran::bench::ReportThroughput(
        state, kMiB,
        [&] {
            OursDigest(message, digest);
            benchmark::DoNotOptimize(digest);
        },
        [&] {
            reference(message, digest);
            benchmark::DoNotOptimize(digest);
        });
}

// One timed call makes 100 digests, so the microsecond counters cover the whole batch: a reading
// of 30 means 0.3 per digest. The ratio is unaffected, since both sides run the same number.
template <class Reference>
void ShortDigest(benchmark::State& state, Reference reference)
{
    const std::string message = RandomBytes(20);
    Digest digest{};
    velmoran::bench::ReportCallTime(
        state,
        [&] {
            for (int i = 0; i < kDigestsPerCall; ++i) {
                OursDigest(message, digest);
                // Inside the loop, so that each of the 100 digests counts as used and not merely
                // the last.
                benchmark::DoNotOptimize(digest);
            }
        },
        [&] {
            for (int i = 0; i < kDigestsPerCall; ++i) {
                reference(message, digest);
                benchmark::DoNotOptimize(digest);
            }
        });
    state.SetLabel("us per 100 digests");
}

void BM_Sha512_1MiB_VsNettle(benchmark::State& state) { Throughput(state, NettleDigest); }
void BM_Sha512_1MiB_VsOpenSsl(benchmark::State& state) { Throughput(state, OpenSslDigest); }
void BM_Sha512_20Bytes_VsNettle(benchmark::State& state) { ShortDigest(state, NettleDigest); }
void BM_Sha512_20Bytes_VsOpenSsl(benchmark::State& state) { ShortDigest(state, OpenSslDigest); }

BENCHMARK(BM_Sha512_1MiB_VsNettle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sha512_1MiB_VsOpenSsl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sha512_20Bytes_VsNettle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sha512_20Bytes_VsOpenSsl)->Unit(benchmark::kMicrosecond);

} // namespace
