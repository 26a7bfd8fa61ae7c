#pragma once
// Block ciphers with 128-bit blocks: the initialisation vector, the chaining value and the five
// chaining modes. A concrete cipher adds its identity, key schedule and one-block operations.
//
// A final partial block of n bytes is always xored with the first n bytes of E(chain value),
// in every mode; for CBC this is not ciphertext stealing.
//
// Where a mode's cipher inputs are known in advance (CTR, and the deciphering of CBC and both
// CFB modes), they go to the cipher in batches, so that a cipher able to work on several blocks
// at once can do so.

#include "block_cipher.h"

#include <array>
#include <cstdint>

namespace velmoran {

class TBlockCipher128 : public TBlockCipher {
public:
    static constexpr int BlockBits() noexcept { return 128; }
    int BlockSize() const override { return BlockBits(); }

    // Without an IV, the IV is E(0^128).
    void Init(const void* key, std::uint32_t size_bits, const void* iv = nullptr) override;
    void Wipe() override;
    // Restarts the chain: ChainValue := IV.
    void Reset() override;
    void SetIV(const void* value) override;
    void GetChainValue(void* value) const override;

    // count blocks, each enciphered on its own as EncryptECB does; the same bytes, however the
    // blocks are grouped. in_blocks and out_blocks are the same area or do not overlap. A
    // cipher that can work on several blocks at once overrides these.
    virtual void EncryptECBBlocks(const void* in_blocks, void* out_blocks, std::size_t count) const;
    virtual void DecryptECBBlocks(const void* in_blocks, void* out_blocks, std::size_t count) const;

    void EncryptCBC(const void* in_data, void* out_data, std::size_t size) override;
    void DecryptCBC(const void* in_data, void* out_data, std::size_t size) override;
    void EncryptCFB8(const void* in_data, void* out_data, std::size_t size) override;
    void DecryptCFB8(const void* in_data, void* out_data, std::size_t size) override;
    void EncryptCFBBlock(const void* in_data, void* out_data, std::size_t size) override;
    void DecryptCFBBlock(const void* in_data, void* out_data, std::size_t size) override;
    void EncryptOFB(const void* in_data, void* out_data, std::size_t size) override;
    void DecryptOFB(const void* in_data, void* out_data, std::size_t size) override;
    void EncryptCTR(const void* in_data, void* out_data, std::size_t size) override;
    void DecryptCTR(const void* in_data, void* out_data, std::size_t size) override;

protected:
    TBlockCipher128() = default;
    ~TBlockCipher128() override;

private:
    using Block = std::array<std::uint8_t, 16>;
    // Blocks handed to the cipher in one call by the batched modes.
    static constexpr std::size_t kBatchBlocks = 32;
    using Batch = std::array<std::uint8_t, 16 * kBatchBlocks>;

    // CV := E(CV); out := in xor the first n bytes of CV.
    void CryptPartialBlock(const std::uint8_t* in, std::uint8_t* out, std::size_t n);
    void CryptOFB(const void* in_data, void* out_data, std::size_t size);
    void CryptCTR(const void* in_data, void* out_data, std::size_t size);
    // Adds one to ChainValue read as a big-endian 128-bit number.
    void IncrementCounter() noexcept;

    Block IV = FilledBlock();
    Block ChainValue = FilledBlock();

    static constexpr Block FilledBlock() noexcept
    {
        Block b{};
        b.fill(0xFF);
        return b;
    }
};

} // namespace velmoran
