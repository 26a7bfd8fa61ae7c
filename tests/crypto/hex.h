/*
 * Test byte strings stay readable literals: one helper parses digit pairs, the other writes
 * lowercase, so text compared with its output must be lowercase too.
 */
#pragma once
// Hexadecimal text to bytes and back, first byte first, for test tables.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmoran::test {

inline std::vector<std::uint8_t> FromHex(std::string_view hex)
{
    // An odd last digit is dropped: "abc" yields the single byte 0xab.
    std::vector<std::uint8_t> bytes(hex.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(2 * i, 2)), nullptr, 16));
    return bytes;
}

inline std::string ToHex(const std::uint8_t* bytes, std::size_t n)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < n; ++i) {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 15];
    }
    return hex;
}

} // namespace velmoran::test
