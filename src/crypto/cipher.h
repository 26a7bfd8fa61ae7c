#pragma once
// The abstract cipher: key-size checking, the ready state, text operations and the published
// identity of a cipher. Writes to the identity are accepted and ignored, so that stored
// settings may carry them.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmoran {

class ECipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EBlockCipherError : public ECipherError {
public:
    using ECipherError::ECipherError;
};

class TCipher {
public:
    TCipher() = default;
    TCipher(const TCipher&) = delete;
    TCipher& operator=(const TCipher&) = delete;
    virtual ~TCipher() = default;

    virtual int Id() const = 0;
    virtual std::string Algorithm() const = 0;
    virtual int MaxKeySize() const = 0;
    void SetId(int) noexcept {}
    void SetAlgorithm(std::string_view) noexcept {}
    void SetMaxKeySize(int) noexcept {}

    // Keys the cipher with the first size_bits / 8 bytes of key. A size of 0, one that is not a
    // multiple of 4 or one above MaxKeySize() throws ECipherError "Invalid key size" and leaves
    // the cipher not ready; any earlier key is wiped first in every case.
    virtual void Init(const void* key, std::uint32_t size_bits, const void* iv = nullptr);
    // Forgets the key: the cipher is not ready until the next Init.
    virtual void Wipe();
    virtual void Reset() = 0;
    virtual void Encrypt(const void* in_data, void* out_data, std::size_t size) = 0;
    virtual void Decrypt(const void* in_data, void* out_data, std::size_t size) = 0;
    virtual std::string EncryptText(std::string_view s) = 0;
    virtual std::string DecryptText(std::string_view s) = 0;

protected:
    bool IsReady() const noexcept { return Ready; }

private:
    bool Ready = false;
};

} // namespace velmoran
