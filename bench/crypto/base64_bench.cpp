// EncodeBase64 and DecodeBase64 on 1 MiB against OpenSSL's EVP_EncodeBlock/EVP_DecodeBlock,
// timed alternately in the same run.
#include "base64.h"
#include "paired_measure.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <random>
#include <string>

namespace {

// Times this project's Base64 coding of one buffer beside OpenSSL's block functions, using the
// same input for both sides. The reference writes into a string allocated before timing, while
// ours returns a new result on every call, so its allocation is part of the figure.
constexpr std::size_t kMiB = 1 << 20;

// The fixed seed gives the same bytes in every run, which keeps figures comparable.
std::string RandomBytes()
{
    std::mt19937 rng(42);
    std::string bytes(kMiB, '\0');
    for (char& b : bytes)
        b = static_cast<char>(rng());
    return bytes;
}

auto* Bytes(const std::string& s)
{
    return reinterpret_cast<const unsigned char*>(s.data());
}

auto* Bytes(std::string& s)
{
    return reinterpret_cast<unsigned char*>(s.data());
}

void BM_EncodeBase64(benchmark::State& state)
{
    const std::string plain = RandomBytes();
    // EVP_EncodeBlock adds a terminating zero, hence the extra byte.
    std::string reference(velmoran::EncodeBase64(plain).size() + 1, '\0');
    velmoran::bench::ReportThroughput(
        state, kMiB, [&] { benchmark::DoNotOptimize(velmoran::EncodeBase64(plain)); },
        [&] {
            EVP_EncodeBlock(Bytes(reference), Bytes(plain), static_cast<int>(plain.size()));
            benchmark::DoNotOptimize(reference.data());
        });
}

void BM_DecodeBase64(benchmark::State& state)
{
    const std::string text = velmoran::EncodeBase64(RandomBytes());
    // EVP_DecodeBlock also writes bytes for padding: 349526 groups of four yield 1048578 bytes,
    // two more than kMiB.
    std::string reference(kMiB + 3, '\0');
    velmoran::bench::ReportThroughput(
        state, kMiB, [&] { benchmark::DoNotOptimize(velmoran::DecodeBase64(text)); },
        [&] {
            EVP_DecodeBlock(Bytes(reference), Bytes(text), static_cast<int>(text.size()));
            benchmark::DoNotOptimize(reference.data());
        });
}

BENCHMARK(BM_EncodeBase64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeBase64)->Unit(benchmark::kMillisecond);

} // namespace
