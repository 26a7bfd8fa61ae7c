/*
 * Runs the CBC, CFB8, CFB, OFB and CTR modes on top of the one-block operations that a concrete
 * cipher supplies. Init keys the cipher, settles the IV and copies it to ChainValue; the mode
 * calls then read and advance ChainValue, so successive calls continue one chain until Reset or
 * SetIV restarts it. A message cut at multiples of 16 bytes gives the same result as one call, and
 * CFB8 may be cut anywhere. Modes whose cipher inputs are known beforehand gather up to 32 blocks,
 * or 32 registers for CFB8, per cipher call.
 */
#include "block_cipher_128.h"

#include "secure_wipe.h"

#include <algorithm>
#include <cstring>

namespace velmoran {
namespace {

constexpr std::size_t kBlockBytes = 16;

// Both inputs are read at i before out[i] is written, so out may be the same area as a or b.
void XorBytes(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out, std::size_t n) noexcept
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<std::uint8_t>(a[i] ^ b[i]);
}

const std::uint8_t* Bytes(const void* p) noexcept
{
    return static_cast<const std::uint8_t*>(p);
}

std::uint8_t* Bytes(void* p) noexcept
{
    return static_cast<std::uint8_t*>(p);
}

} // namespace

TBlockCipher128::~TBlockCipher128()
{
    // Only the chain state is cleared here: the concrete cipher's destructor has already run and
    // its key schedule is out of reach.
    SecureWipe(IV.data(), IV.size());
    SecureWipe(ChainValue.data(), ChainValue.size());
}

void TBlockCipher128::Init(const void* key, std::uint32_t size_bits, const void* iv)
{
    // Must come first: it wipes any earlier key, and it throws on a bad size before the new key or
    // IV is touched.
    TCipher::Init(key, size_bits, iv);
    ExpandKey(key, size_bits);
    if (iv != nullptr) {
        std::memcpy(IV.data(), iv, kBlockBytes);
    } else {
        IV.fill(0);
        // Needs the key schedule from ExpandKey, and enciphers in place, so EncryptECB has to
        // accept the same block as input and output.
        EncryptECB(IV.data(), IV.data());
    }
    Reset();
}

void TBlockCipher128::Wipe()
{
    // The same filling that a newly constructed object has, so no trace of the last chain remains.
    IV.fill(0xFF);
    ChainValue.fill(0xFF);
    TBlockCipher::Wipe();
}

void TBlockCipher128::Reset()
{
    RequireReady();
    ChainValue = IV;
}

// Reads 16 bytes from value. Null is not accepted as it is in Init, which derives an IV instead.
void TBlockCipher128::SetIV(const void* value)
{
    RequireReady();
    std::memcpy(IV.data(), value, kBlockBytes);
    Reset();
}

void TBlockCipher128::GetChainValue(void* value) const
{
    RequireReady();
    std::memcpy(value, ChainValue.data(), kBlockBytes);
}

void TBlockCipher128::EncryptECBBlocks(const void* in_blocks, void* out_blocks, std::size_t count) const
{
    RequireReady();
    for (std::size_t i = 0; i < count; ++i)
        EncryptECB(Bytes(in_blocks) + kBlockBytes * i, Bytes(out_blocks) + kBlockBytes * i);
}

void TBlockCipher128::DecryptECBBlocks(const void* in_blocks, void* out_blocks, std::size_t count) const
{
    RequireReady();
    for (std::size_t i = 0; i < count; ++i)
        DecryptECB(Bytes(in_blocks) + kBlockBytes * i, Bytes(out_blocks) + kBlockBytes * i);
}

void TBlockCipher128::CryptPartialBlock(const std::uint8_t* in, std::uint8_t* out, std::size_t n)
{
    // With nothing left over the chain value must stay as it is, or the next call would not
    // continue from the last whole block.
    if (n == 0)
        return;
    // For n = 5 the first five bytes of the new chain value are used and the other eleven are
    // dropped. The chain goes on from E(CV), not from the ciphertext, which is why both directions
    // can share this step.
    EncryptECB(ChainValue.data(), ChainValue.data());
    XorBytes(in, ChainValue.data(), out, n);
}

void TBlockCipher128::EncryptCBC(const void* in_data, void* out_data, std::size_t size)
{
    RequireReady();
    const std::uint8_t* in = Bytes(in_data);
    std::uint8_t* out = Bytes(out_data);
    // Strictly one block at a time, since each cipher input depends on the ciphertext just
    // produced.
    for (std::size_t i = 0; i < size / kBlockBytes; ++i, in += kBlockBytes, out += kBlockBytes) {
        Block mixed;
        XorBytes(in, ChainValue.data(), mixed.data(), kBlockBytes);
        EncryptECB(mixed.data(), out);
        std::memcpy(ChainValue.data(), out, kBlockBytes);
    }
    CryptPartialBlock(in, out, size % kBlockBytes);
}

// The ciphertext is copied before deciphering, since out may be in.
void TBlockCipher128::DecryptCBC(const void* in_data, void* out_data, std::size_t size)
{
    RequireReady();
    const std::uint8_t* in = Bytes(in_data);
    std::uint8_t* out = Bytes(out_data);
    Batch cipherText;
    Batch plain;
    for (std::size_t left = size / kBlockBytes; left > 0;) {
        // 70 blocks go through as 32, 32 and 6.
        const std::size_t blocks = std::min(left, kBatchBlocks);
        const std::size_t bytes = kBlockBytes * blocks;
        std::memcpy(cipherText.data(), in, bytes);
        DecryptECBBlocks(cipherText.data(), plain.data(), blocks);
        // The first block of a batch is chained to the last ciphertext block before it, which only
        // ChainValue still holds.
        XorBytes(plain.data(), ChainValue.data(), out, kBlockBytes);
        // Block k of the batch takes ciphertext block k - 1 from the copy, as out may already have
        // overwritten it. With a single block the length is 0.
        XorBytes(plain.data() + kBlockBytes, cipherText.data(), out + kBlockBytes, bytes - kBlockBytes);
        std::memcpy(ChainValue.data(), cipherText.data() + bytes - kBlockBytes, kBlockBytes);
        in += bytes;
        out += bytes;
        left -= blocks;
    }
    // These are the deciphered blocks before the chain xor, so they reveal the plaintext to
    // whoever has the ciphertext.
    SecureWipe(plain.data(), plain.size());
    CryptPartialBlock(in, out, size % kBlockBytes);
}

void TBlockCipher128::EncryptCFB8(const void* in_data, void* out_data, std::size_t size)
{
    RequireReady();
    const std::uint8_t* in = Bytes(in_data);
    std::uint8_t* out = Bytes(out_data);
    for (std::size_t i = 0; i < size; ++i) {
        Block keystream;
        // One cipher call per byte; only the first of the 16 result bytes is used.
        EncryptECB(ChainValue.data(), keystream.data());
        const auto outByte = static_cast<std::uint8_t>(in[i] ^ keystream[0]);
        out[i] = outByte;
        // The register drops its oldest byte and takes the ciphertext byte at the end. Source and
        // target overlap, hence memmove.
        std::memmove(ChainValue.data(), ChainValue.data() + 1, kBlockBytes - 1);
        ChainValue[kBlockBytes - 1] = outByte;
    }
}

// Deciphering knows every ciphertext byte in advance: the register before byte i is the
// 16-byte window at i of the chain value followed by the ciphertext, so whole batches of
// registers go to the cipher at once.
void TBlockCipher128::DecryptCFB8(const void* in_data, void* out_data, std::size_t size)
{
    RequireReady();
    const std::uint8_t* in = Bytes(in_data);
    std::uint8_t* out = Bytes(out_data);
    std::array<std::uint8_t, kBlockBytes + kBatchBlocks> window;
    std::memcpy(window.data(), ChainValue.data(), kBlockBytes);
    Batch registers;
    for (std::size_t done = 0; done < size;) {
        // n counts bytes, but each needs a register of its own, so 32 bytes fill a whole Batch.
        const std::size_t n = std::min(size - done, kBatchBlocks);
        std::memcpy(window.data() + kBlockBytes, in + done, n);
        for (std::size_t i = 0; i < n; ++i)
            std::memcpy(registers.data() + kBlockBytes * i, window.data() + i, kBlockBytes);
        EncryptECBBlocks(registers.data(), registers.data(), n);
        for (std::size_t i = 0; i < n; ++i)
            out[done + i] = static_cast<std::uint8_t>(window[kBlockBytes + i] ^ registers[kBlockBytes * i]);
        // Keeps the last 16 bytes seen as the next register: for n = 3 that is 13 old bytes and 3
        // new ones. The ranges overlap when n is below 16.
        std::memmove(window.data(), window.data() + n, kBlockBytes);
        done += n;
    }
    std::memcpy(ChainValue.data(), window.data(), kBlockBytes);
    SecureWipe(registers.data(), registers.size());
}

void TBlockCipher128::EncryptCFBBlock(const void* in_data, void* out_data, std::size_t size)
{
    RequireReady();
    const std::uint8_t* in = Bytes(in_data);
    std::uint8_t* out = Bytes(out_data);
    for (std::size_t i = 0; i < size / kBlockBytes; ++i, in += kBlockBytes, out += kBlockBytes) {
        // ChainValue serves as the keystream buffer first and is then replaced by the ciphertext.
        EncryptECB(ChainValue.data(), ChainValue.data());
        XorBytes(in, ChainValue.data(), out, kBlockBytes);
        std::memcpy(ChainValue.data(), out, kBlockBytes);
    }
    CryptPartialBlock(in, out, size % kBlockBytes);
}

// The keystream of block i is E(ciphertext block i - 1), known in advance.
void TBlockCipher128::DecryptCFBBlock(const void* in_data, void* out_data, std::size_t size)
{
    RequireReady();
    const std::uint8_t* in = Bytes(in_data);
    std::uint8_t* out = Bytes(out_data);
    Batch cipherText;
    Batch keystream;
    for (std::size_t left = size / kBlockBytes; left > 0;) {
        const std::size_t blocks = std::min(left, kBatchBlocks);
        const std::size_t bytes = kBlockBytes * blocks;
        std::memcpy(cipherText.data(), in, bytes);
        // Cipher inputs are the chain value followed by all ciphertext blocks of the batch but the
        // last, which becomes the chain value for the next batch.
        std::memcpy(keystream.data(), ChainValue.data(), kBlockBytes);
        std::memcpy(keystream.data() + kBlockBytes, cipherText.data(), bytes - kBlockBytes);
        EncryptECBBlocks(keystream.data(), keystream.data(), blocks);
        XorBytes(cipherText.data(), keystream.data(), out, bytes);
        std::memcpy(ChainValue.data(), cipherText.data() + bytes - kBlockBytes, kBlockBytes);
        in += bytes;
        out += bytes;
        left -= blocks;
    }
    SecureWipe(keystream.data(), keystream.size());
    CryptPartialBlock(in, out, size % kBlockBytes);
}

void TBlockCipher128::CryptOFB(const void* in_data, void* out_data, std::size_t size)
{
    RequireReady();
    const std::uint8_t* in = Bytes(in_data);
    std::uint8_t* out = Bytes(out_data);
    for (std::size_t i = 0; i < size / kBlockBytes; ++i, in += kBlockBytes, out += kBlockBytes) {
        // The chain feeds only on itself and the data never enters it, so enciphering and
        // deciphering are the same operation.
        EncryptECB(ChainValue.data(), ChainValue.data());
        XorBytes(in, ChainValue.data(), out, kBlockBytes);
    }
    CryptPartialBlock(in, out, size % kBlockBytes);
}

void TBlockCipher128::EncryptOFB(const void* in_data, void* out_data, std::size_t size)
{
    CryptOFB(in_data, out_data, size);
}

void TBlockCipher128::DecryptOFB(const void* in_data, void* out_data, std::size_t size)
{
    CryptOFB(in_data, out_data, size);
}

void TBlockCipher128::CryptCTR(const void* in_data, void* out_data, std::size_t size)
{
    RequireReady();
    const std::uint8_t* in = Bytes(in_data);
    std::uint8_t* out = Bytes(out_data);
    Batch keystream;
    for (std::size_t done = 0; done < size;) {
        const std::size_t bytes = std::min(size - done, keystream.size());
        // Rounds up: 100 bytes need (100 + 15) / 16 = 7 blocks. XorBytes then stops at 100, so no
        // separate partial-block step is needed.
        const std::size_t blocks = (bytes + kBlockBytes - 1) / kBlockBytes;
        for (std::size_t i = 0; i < blocks; ++i) {
            // The counter is stored before it is raised, so the first block after Reset uses the
            // IV itself. A partial block still uses up a whole counter value.
            std::memcpy(keystream.data() + kBlockBytes * i, ChainValue.data(), kBlockBytes);
            IncrementCounter();
        }
        EncryptECBBlocks(keystream.data(), keystream.data(), blocks);
        XorBytes(in + done, keystream.data(), out + done, bytes);
        done += bytes;
    }
    SecureWipe(keystream.data(), keystream.size());
}

void TBlockCipher128::EncryptCTR(const void* in_data, void* out_data, std::size_t size)
{
    CryptCTR(in_data, out_data, size);
}

void TBlockCipher128::DecryptCTR(const void* in_data, void* out_data, std::size_t size)
{
    CryptCTR(in_data, out_data, size);
}

void TBlockCipher128::IncrementCounter() noexcept
{
    // Runs from the last byte to the first and goes on only while a byte wraps to 0: an ending of
    // 00 FF becomes 01 00. Sixteen FF bytes wrap to all zeros.
    for (std::size_t i = kBlockBytes; i-- > 0;) {
        if (++ChainValue[i] != 0)
            return;
    }
}

} // namespace velmoran
