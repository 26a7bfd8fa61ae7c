// Encrypt and decrypt of a 1 MiB text end to end (blocks, Base64, lines of 80) with each
// cipher, beside the same pipeline built from nettle's cipher in ECB, OpenSSL's Base64 and a
// plain line cutter, timed alternately in the same run.
#include "paired_measure.h"
#include "rijndael.h"
#include "serpent.h"
#include "text_encryption.h"
#include "twofish.h"

#include <benchmark/benchmark.h>
#include <nettle/aes.h>
#include <nettle/serpent.h>
#include <nettle/twofish.h>
#include <openssl/evp.h>

#include <array>
#include <cstring>
#include <random>
#include <string>

namespace {

// Times whole text encryption and decryption for three ciphers against an equivalent chain built
// from library parts. The reference chain pads with zeros, enciphers, encodes to Base64 and cuts
// lines; its decryption undoes these steps in reverse order. Small wrapper structs give the nettle
// ciphers a common shape, so one pair of templates serves every pairing. Before decryption is
// timed, each side must first read back its own output.
constexpr std::size_t kMiB = 1 << 20;

// Characters run from 32 to 126, since the remainder is at most 94. No zero byte can occur, which
// ReferenceDecrypt relies on to find the end of the text.
std::string RandomText()
{
    std::mt19937 rng(42);
    std::string text(kMiB, '\0');
    for (char& c : text)
        c = static_cast<char>(' ' + rng() % 95);
    return text;
}

// Values wrap at eight bits: entry 7 is 7 x 37 + 11 = 270, stored as 14. The nettle wrappers use
// the first 16 or 32 bytes of the block.
const std::array<std::uint8_t, 64>& KeyBlock()
{
    static const std::array<std::uint8_t, 64> key = [] {
        std::array<std::uint8_t, 64> k{};
        for (std::size_t i = 0; i < k.size(); ++i)
            k[i] = static_cast<std::uint8_t>(i * 37 + 11);
        return k;
    }();
    return key;
}

// nettle's cipher behind one interface; the key bytes do not change its speed.
struct NettleAes {
    // AES decryption needs its own key schedule in nettle, unlike the other two ciphers, which use
    // one context both ways.
    aes128_ctx encrypt_context, decrypt_context;
    NettleAes()
    {
        aes128_set_encrypt_key(&encrypt_context, KeyBlock().data());
        // Derived from the encryption schedule, so the line above must run first.
        aes128_invert_key(&decrypt_context, &encrypt_context);
    }
    void Encrypt(std::size_t n, std::uint8_t* out, const std::uint8_t* in) { aes128_encrypt(&encrypt_context, n, out, in); }
    void Decrypt(std::size_t n, std::uint8_t* out, const std::uint8_t* in) { aes128_decrypt(&decrypt_context, n, out, in); }
};
struct NettleTwofish {
    twofish_ctx context;
    NettleTwofish() { twofish_set_key(&context, 32, KeyBlock().data()); }
    void Encrypt(std::size_t n, std::uint8_t* out, const std::uint8_t* in) { twofish_encrypt(&context, n, out, in); }
    void Decrypt(std::size_t n, std::uint8_t* out, const std::uint8_t* in) { twofish_decrypt(&context, n, out, in); }
};
struct NettleSerpent {
    serpent_ctx context;
    NettleSerpent() { serpent_set_key(&context, 32, KeyBlock().data()); }
    void Encrypt(std::size_t n, std::uint8_t* out, const std::uint8_t* in) { serpent_encrypt(&context, n, out, in); }
    void Decrypt(std::size_t n, std::uint8_t* out, const std::uint8_t* in) { serpent_decrypt(&context, n, out, in); }
};

// Supplies zeros where our encryption asks for filling, as the reference pads with zeros, and
// keeps the cost of producing them negligible.
class ZeroFilling final : public velmoran::BlockFilling {
public:
    void Fill(std::span<std::uint8_t> bytes) override { std::memset(bytes.data(), 0, bytes.size()); }
};

auto* Bytes(std::string& s) { return reinterpret_cast<std::uint8_t*>(s.data()); }

template <class Reference>
std::string ReferenceEncrypt(Reference& reference, const std::string& text)
{
    // Pads to a multiple of 16 and always adds at least one zero: 21 bytes become 32, and the
    // 1048576 bytes of the benchmark become 1048592. That guaranteed zero marks the end of the
    // text when decrypting.
    std::string blocks(text.size() + 16 - text.size() % 16, '\0');
    std::memcpy(blocks.data(), text.data(), text.size());
    reference.Encrypt(blocks.size(), Bytes(blocks), Bytes(blocks));
    // Four characters per started group of three bytes, plus room for the terminating zero of
    // EVP_EncodeBlock. 1048592 bytes give 1398124 characters; the resize to the returned length
    // then drops the zero.
    std::string base64(4 * ((blocks.size() + 2) / 3) + 1, '\0');
    base64.resize(static_cast<std::size_t>(
        EVP_EncodeBlock(Bytes(base64), Bytes(blocks), static_cast<int>(blocks.size()))));
    std::string lines;
    for (std::size_t pos = 0; pos < base64.size(); pos += 80) {
        // The break goes before each line but the first, so the text does not end with one. The
        // last line may be shorter: here 44 characters, which append handles by stopping at the
        // end.
        if (pos > 0)
            lines += "\r\n";
        lines.append(base64, pos, 80);
    }
    return lines;
}

template <class Reference>
std::size_t ReferenceDecrypt(Reference& reference, const std::string& lines)
{
    std::string base64;
    for (char c : lines) {
        if (c != '\r' && c != '\n')
            base64 += c;
    }
    // EVP_DecodeBlock counts padding as data, so 1398124 characters yield 1048593 bytes, one too
    // many.
    std::string blocks(base64.size() / 4 * 3, '\0');
    EVP_DecodeBlock(Bytes(blocks), Bytes(base64), static_cast<int>(base64.size()));
    // Rounds down to whole blocks, 1048592 here, dropping the padding byte; nettle's decryption
    // accepts only multiples of the block size.
    blocks.resize(blocks.size() / 16 * 16);
    reference.Decrypt(blocks.size(), Bytes(blocks), Bytes(blocks));
    // Returns the text's length, found at the first zero byte, so this works only for texts that
    // contain none.
    return std::strlen(blocks.c_str());
}

template <class Cipher, class Reference>
void Encrypt(benchmark::State& state)
{
    const std::string text = RandomText();
    Cipher cipher;
    cipher.Init(KeyBlock().data(), velmoran::kTextKeyBits);
    Reference reference;
    ZeroFilling filling;
    velmoran::bench::ReportThroughput(
        state, kMiB, [&] { benchmark::DoNotOptimize(velmoran::EncryptToText(cipher, text, filling)); },
        [&] { benchmark::DoNotOptimize(ReferenceEncrypt(reference, text)); });
}

template <class Cipher, class Reference>
void Decrypt(benchmark::State& state)
{
    Cipher cipher;
    cipher.Init(KeyBlock().data(), velmoran::kTextKeyBits);
    Reference reference;
    ZeroFilling filling;
    const std::string text = RandomText();
    const std::string ours = velmoran::EncryptToText(cipher, text, filling);
    const std::string theirs = ReferenceEncrypt(reference, text);
    // Ours is compared by content, the reference by length alone, as that is all it returns. Each
    // side decrypts its own ciphertext, so the two formats need not agree.
    if (velmoran::DecryptFromText(cipher, ours).text != text || ReferenceDecrypt(reference, theirs) != text.size())
        state.SkipWithError("round trip failed");
    velmoran::bench::ReportThroughput(
        state, kMiB, [&] { benchmark::DoNotOptimize(velmoran::DecryptFromText(cipher, ours)); },
        [&] { benchmark::DoNotOptimize(ReferenceDecrypt(reference, theirs)); });
}

BENCHMARK(Encrypt<velmoran::TRijndael, NettleAes>)->Name("EncryptText_1MiB/Rijndael_VsNettleAes128")->Unit(benchmark::kMillisecond);
BENCHMARK(Decrypt<velmoran::TRijndael, NettleAes>)->Name("DecryptText_1MiB/Rijndael_VsNettleAes128")->Unit(benchmark::kMillisecond);
BENCHMARK(Encrypt<velmoran::TTwofish, NettleTwofish>)->Name("EncryptText_1MiB/Twofish_VsNettle")->Unit(benchmark::kMillisecond);
BENCHMARK(Decrypt<velmoran::TTwofish, NettleTwofish>)->Name("DecryptText_1MiB/Twofish_VsNettle")->Unit(benchmark::kMillisecond);
BENCHMARK(Encrypt<velmoran::TSerpent, NettleSerpent>)->Name("EncryptText_1MiB/Serpent_VsNettle")->Unit(benchmark::kMillisecond);
BENCHMARK(Decrypt<velmoran::TSerpent, NettleSerpent>)->Name("DecryptText_1MiB/Serpent_VsNettle")->Unit(benchmark::kMillisecond);

} // namespace
