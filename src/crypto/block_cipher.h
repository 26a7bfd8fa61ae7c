#pragma once
// The abstract block cipher: the chaining mode choice and the block and mode operations that
// every block size offers. Encrypt/Decrypt run the mode CipherMode() selects; the text
// operations always use CFB 8-bit, whatever the mode.

#include "cipher.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace velmoran {

enum class TCipherMode { cmCBC, cmCFB8bit, cmCFBblock, cmOFB, cmCTR };

class TBlockCipher : public TCipher {
public:
    virtual int BlockSize() const = 0;
    void SetBlockSize(int) noexcept {}
    TCipherMode CipherMode() const noexcept { return Mode; }
    void SetCipherMode(TCipherMode mode) noexcept { Mode = mode; }

    void Encrypt(const void* in_data, void* out_data, std::size_t size) override;
    void Decrypt(const void* in_data, void* out_data, std::size_t size) override;
    // The chaining value runs on from call to call: neither calls Reset.
    std::string EncryptText(std::string_view s) override;
    std::string DecryptText(std::string_view s) override;

    virtual void SetIV(const void* value) = 0;
    virtual void GetChainValue(void* value) const = 0;
    // One block with the bare cipher; in_block and out_block may be the same area.
    virtual void EncryptECB(const void* in_block, void* out_block) const = 0;
    virtual void DecryptECB(const void* in_block, void* out_block) const = 0;
    // Mode operations: size bytes from in_data to out_data, which may be the same area.
    virtual void EncryptCBC(const void* in_data, void* out_data, std::size_t size) = 0;
    virtual void DecryptCBC(const void* in_data, void* out_data, std::size_t size) = 0;
    virtual void EncryptCFB8(const void* in_data, void* out_data, std::size_t size) = 0;
    virtual void DecryptCFB8(const void* in_data, void* out_data, std::size_t size) = 0;
    virtual void EncryptCFBBlock(const void* in_data, void* out_data, std::size_t size) = 0;
    virtual void DecryptCFBBlock(const void* in_data, void* out_data, std::size_t size) = 0;
    virtual void EncryptOFB(const void* in_data, void* out_data, std::size_t size) = 0;
    virtual void DecryptOFB(const void* in_data, void* out_data, std::size_t size) = 0;
    virtual void EncryptCTR(const void* in_data, void* out_data, std::size_t size) = 0;
    virtual void DecryptCTR(const void* in_data, void* out_data, std::size_t size) = 0;

protected:
    // Builds the key schedule from the first size_bits / 8 bytes of key.
    virtual void ExpandKey(const void* key, std::uint32_t size_bits) = 0;
    // Throws EBlockCipherError "Cipher not initialized" unless a key is set. Inline: every
    // block operation checks it.
    void RequireReady() const
    {
        if (!IsReady())
            ThrowNotInitialized();
    }

private:
    [[noreturn]] static void ThrowNotInitialized();

    TCipherMode Mode = TCipherMode::cmCBC;
};

} // namespace velmoran
