/*
 * Routes Encrypt and Decrypt to the operation of the current Mode and builds the text operations
 * from CFB 8-bit and Base64. The ciphering itself is left to the virtual mode operations that
 * derived classes supply.
 */
#include "block_cipher.h"

#include "base64.h"

namespace velmoran {

void TBlockCipher::Encrypt(const void* in_data, void* out_data, std::size_t size)
{
    // A new mode needs a case here and in Decrypt; without one the call returns with out_data
    // untouched.
    switch (Mode) {
    case TCipherMode::cmCBC: return EncryptCBC(in_data, out_data, size);
    case TCipherMode::cmCFB8bit: return EncryptCFB8(in_data, out_data, size);
    case TCipherMode::cmCFBblock: return EncryptCFBBlock(in_data, out_data, size);
    case TCipherMode::cmOFB: return EncryptOFB(in_data, out_data, size);
    case TCipherMode::cmCTR: return EncryptCTR(in_data, out_data, size);
    }
}

void TBlockCipher::Decrypt(const void* in_data, void* out_data, std::size_t size)
{
    switch (Mode) {
    case TCipherMode::cmCBC: return DecryptCBC(in_data, out_data, size);
    case TCipherMode::cmCFB8bit: return DecryptCFB8(in_data, out_data, size);
    case TCipherMode::cmCFBblock: return DecryptCFBBlock(in_data, out_data, size);
    case TCipherMode::cmOFB: return DecryptOFB(in_data, out_data, size);
    case TCipherMode::cmCTR: return DecryptCTR(in_data, out_data, size);
    }
}

std::string TBlockCipher::EncryptText(std::string_view s)
{
    std::string bytes(s);
    // CFB 8-bit goes byte by byte, so text of any length needs no padding.
    EncryptCFB8(bytes.data(), bytes.data(), bytes.size());
    return EncodeBase64(bytes);
}

std::string TBlockCipher::DecryptText(std::string_view s)
{
    // Texts have to be decrypted in the order they were encrypted, from the same starting chaining
    // value.
    std::string bytes = DecodeBase64Groups(s);
    DecryptCFB8(bytes.data(), bytes.data(), bytes.size());
    return bytes;
}

void TBlockCipher::ThrowNotInitialized()
{
    throw EBlockCipherError("Cipher not initialized");
}

} // namespace velmoran
