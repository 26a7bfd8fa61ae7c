#pragma once
// The calling protocol shared by hash components: Init, any number of Update, Final.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmoran {

class EHashError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kHashNotInitialized = "Hash not initialized";

class THash {
public:
    THash(const THash&) = delete;
    THash& operator=(const THash&) = delete;
    virtual ~THash() = default;

    // Class-level identity: callable without an instance. A concrete hash hides these with its
    // own values and reports them through ClassIdentity() for the instance properties below.
    static int AlgorithmId() noexcept { return -1; }
    static std::string AlgorithmName() { return {}; }
    static int DigestBits() noexcept { return -1; }
    static bool RunSelfTest() { return false; }

    virtual void Init() {}
    // Writes DigestBits / 8 bytes to digest; the caller provides the room.
    virtual void Final(void* /*digest*/) {}
    virtual void Wipe() {}
    virtual void Update(const void* /*buffer*/, std::uint32_t /*size*/) {}
    void UpdateText(std::string_view text);

    bool Ready() const noexcept { return ready_; }

    // Properties as a form file streams them: reads give the identity of the object's class,
    // writes are accepted and ignored.
    int Id() const { return ClassIdentity().id; }
    std::string Algorithm() const { return std::string(ClassIdentity().name); }
    int HashSize() const { return ClassIdentity().digest_bits; }
    void SetId(int /*ignored*/) noexcept {}
    void SetAlgorithm(std::string_view /*ignored*/) noexcept {}
    void SetHashSize(int /*ignored*/) noexcept {}

protected:
    struct Identity {
        int id;
        std::string_view name;
        int digest_bits;
    };

    THash() = default;
    virtual Identity ClassIdentity() const { return {AlgorithmId(), {}, DigestBits()}; }

    bool ready_ = false;
};

} // namespace velmoran
