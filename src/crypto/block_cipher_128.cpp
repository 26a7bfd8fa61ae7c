#include "block_cipher_128.h"

#include "secure_wipe.h"

#include <cstring>

namespace velmoran {
namespace {

constexpr std::size_t kBlockBytes = 16;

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
    SecureWipe(IV.data(), IV.size());
    SecureWipe(ChainValue.data(), ChainValue.size());
}

void TBlockCipher128::Init(const void* key, std::uint32_t size_bits, const void* iv)
{
    TCipher::Init(key, size_bits, iv);
    ExpandKey(key, size_bits);
    if (iv != nullptr) {
        std::memcpy(IV.data(), iv, kBlockBytes);
    } else {
        IV.fill(0);
        EncryptECB(IV.data(), IV.data());
    }
    Reset();
}

void TBlockCipher128::Wipe()
{
    IV.fill(0xFF);
    ChainValue.fill(0xFF);
    TBlockCipher::Wipe();
}

void TBlockCipher128::Reset()
{
    RequireReady();
    ChainValue = IV;
}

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

void TBlockCipher128::CryptPartialBlock(const std::uint8_t* in, std::uint8_t* out, std::size_t n)
{
    if (n == 0)
        return;
    EncryptECB(ChainValue.data(), ChainValue.data());
    XorBytes(in, ChainValue.data(), out, n);
}

void TBlockCipher128::EncryptCBC(const void* in_data, void* out_data, std::size_t size)
{
    RequireReady();
    const std::uint8_t* in = Bytes(in_data);
    std::uint8_t* out = Bytes(out_data);
    for (std::size_t i = 0; i < size / kBlockBytes; ++i, in += kBlockBytes, out += kBlockBytes) {
        Block mixed;
        XorBytes(in, ChainValue.data(), mixed.data(), kBlockBytes);
        EncryptECB(mixed.data(), out);
        std::memcpy(ChainValue.data(), out, kBlockBytes);
    }
    CryptPartialBlock(in, out, size % kBlockBytes);
}

void TBlockCipher128::DecryptCBC(const void* in_data, void* out_data, std::size_t size)
{
    RequireReady();
    const std::uint8_t* in = Bytes(in_data);
    std::uint8_t* out = Bytes(out_data);
    for (std::size_t i = 0; i < size / kBlockBytes; ++i, in += kBlockBytes, out += kBlockBytes) {
        Block cipherText;
        std::memcpy(cipherText.data(), in, kBlockBytes);
        Block plain;
        DecryptECB(cipherText.data(), plain.data());
        XorBytes(plain.data(), ChainValue.data(), out, kBlockBytes);
        ChainValue = cipherText;
    }
    CryptPartialBlock(in, out, size % kBlockBytes);
}

void TBlockCipher128::CryptCFB8(const void* in_data, void* out_data, std::size_t size, bool encrypting)
{
    RequireReady();
    const std::uint8_t* in = Bytes(in_data);
    std::uint8_t* out = Bytes(out_data);
    for (std::size_t i = 0; i < size; ++i) {
        Block keystream;
        EncryptECB(ChainValue.data(), keystream.data());
        const std::uint8_t inByte = in[i];
        const auto outByte = static_cast<std::uint8_t>(inByte ^ keystream[0]);
        out[i] = outByte;
        std::memmove(ChainValue.data(), ChainValue.data() + 1, kBlockBytes - 1);
        ChainValue[kBlockBytes - 1] = encrypting ? outByte : inByte;
    }
}

void TBlockCipher128::EncryptCFB8(const void* in_data, void* out_data, std::size_t size)
{
    CryptCFB8(in_data, out_data, size, true);
}

void TBlockCipher128::DecryptCFB8(const void* in_data, void* out_data, std::size_t size)
{
    CryptCFB8(in_data, out_data, size, false);
}

void TBlockCipher128::EncryptCFBBlock(const void* in_data, void* out_data, std::size_t size)
{
    RequireReady();
    const std::uint8_t* in = Bytes(in_data);
    std::uint8_t* out = Bytes(out_data);
    for (std::size_t i = 0; i < size / kBlockBytes; ++i, in += kBlockBytes, out += kBlockBytes) {
        EncryptECB(ChainValue.data(), ChainValue.data());
        XorBytes(in, ChainValue.data(), out, kBlockBytes);
        std::memcpy(ChainValue.data(), out, kBlockBytes);
    }
    CryptPartialBlock(in, out, size % kBlockBytes);
}

void TBlockCipher128::DecryptCFBBlock(const void* in_data, void* out_data, std::size_t size)
{
    RequireReady();
    const std::uint8_t* in = Bytes(in_data);
    std::uint8_t* out = Bytes(out_data);
    for (std::size_t i = 0; i < size / kBlockBytes; ++i, in += kBlockBytes, out += kBlockBytes) {
        Block cipherText;
        std::memcpy(cipherText.data(), in, kBlockBytes);
        EncryptECB(ChainValue.data(), ChainValue.data());
        XorBytes(cipherText.data(), ChainValue.data(), out, kBlockBytes);
        ChainValue = cipherText;
    }
    CryptPartialBlock(in, out, size % kBlockBytes);
}

void TBlockCipher128::CryptOFB(const void* in_data, void* out_data, std::size_t size)
{
    RequireReady();
    const std::uint8_t* in = Bytes(in_data);
    std::uint8_t* out = Bytes(out_data);
    for (std::size_t i = 0; i < size / kBlockBytes; ++i, in += kBlockBytes, out += kBlockBytes) {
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
    for (std::size_t done = 0; done < size; done += kBlockBytes) {
        Block keystream;
        EncryptECB(ChainValue.data(), keystream.data());
        IncrementCounter();
        const std::size_t n = size - done < kBlockBytes ? size - done : kBlockBytes;
        XorBytes(in + done, keystream.data(), out + done, n);
    }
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
    for (std::size_t i = kBlockBytes; i-- > 0;) {
        if (++ChainValue[i] != 0)
            return;
    }
}

} // namespace velmoran
