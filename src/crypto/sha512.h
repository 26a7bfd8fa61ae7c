#pragma once
// SHA-512 (FIPS 180-4): initial value, padding, identity and self-test on top of TSha512Base.

#include <string>
#include <string_view>

#include "sha512_base.h"

namespace velmoran {

class TSha512 final : public TSha512Base {
public:
    static constexpr int kDigestBytes = 64;

    TSha512() = default;

    static constexpr std::string_view kAlgorithmName = "SHA512";

    static int AlgorithmId() noexcept { return 30; }
    static std::string AlgorithmName() { return std::string(kAlgorithmName); }
    static int DigestBits() noexcept { return 512; }
    // Hashes the two SHA-512 examples of FIPS 180-2 and compares with the published digests.
    static bool RunSelfTest();

    void Init() override;
    // Writes the 64 digest bytes and wipes the state; the next message needs a new Init.
    void Final(void* digest) override;

protected:
    Identity ClassIdentity() const override { return {AlgorithmId(), kAlgorithmName, DigestBits()}; }
};

} // namespace velmoran
