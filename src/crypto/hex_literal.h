#pragma once
// Byte arrays written as hexadecimal string literals, first byte first, for the ciphers'
// known-answer tables.

#include <array>
#include <cstddef>
#include <cstdint>

namespace velmoran {
namespace hex_literal_detail {

// Plain constexpr, reached only through the consteval functions below: one consteval function
// calling another with its own parameter is valid C++20, but clang 14 refuses it.
constexpr std::uint8_t DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint8_t>(c - 'A' + 10);
    throw "not a hexadecimal digit"; // a compile error: this runs only at compile time
}

template <std::size_t N>
constexpr std::array<std::uint8_t, (N - 1) / 2> Bytes(const char (&hex)[N])
{
    static_assert(N % 2 == 1, "an even number of hexadecimal digits");
    std::array<std::uint8_t, (N - 1) / 2> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(DigitValue(hex[2 * i]) << 4 | DigitValue(hex[2 * i + 1]));
    return bytes;
}

} // namespace hex_literal_detail

template <std::size_t N>
consteval std::array<std::uint8_t, (N - 1) / 2> HexBytes(const char (&hex)[N])
{
    return hex_literal_detail::Bytes(hex);
}

// A key in a 32-byte area, zero-padded after its last byte.
template <std::size_t N>
consteval std::array<std::uint8_t, 32> HexKeyArea(const char (&hex)[N])
{
    static_assert(N <= 65, "at most 32 key bytes");
    std::array<std::uint8_t, 32> area{};
    const auto bytes = hex_literal_detail::Bytes(hex);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        area[i] = bytes[i];
    return area;
}

} // namespace velmoran
