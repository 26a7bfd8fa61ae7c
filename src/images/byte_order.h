/*
 * Builds and splits integers byte by byte with shifts, so the result depends neither on the host's
 * byte order nor on the pointer's alignment.
 */
#pragma once
// Reading and writing the fixed-size integers of file headers: PNG stores them big-endian,
// BMP little-endian. Callers check that the bytes exist.

#include <cstdint>

namespace velmoran {

inline std::uint32_t ReadBigEndian32(const unsigned char* p) noexcept
{
    // Each byte is widened to 32 bits unsigned before its shift: as a plain int, a first byte of
    // 0x80 or more would reach the sign bit. Bytes 00 00 01 02 give 258.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
           (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

inline std::uint16_t ReadLittleEndian16(const unsigned char* p) noexcept
{
    // Both bytes promote to int, which holds even the largest result, 0xFFFF.
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t ReadLittleEndian32(const unsigned char* p) noexcept
{
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

inline void WriteBigEndian32(unsigned char* p, std::uint32_t value) noexcept
{
    // Each cast keeps the low eight bits: 258 is stored as 00 00 01 02.
    p[0] = static_cast<unsigned char>(value >> 24);
    p[1] = static_cast<unsigned char>(value >> 16);
    p[2] = static_cast<unsigned char>(value >> 8);
    p[3] = static_cast<unsigned char>(value);
}

inline void WriteLittleEndian16(unsigned char* p, std::uint16_t value) noexcept
{
    p[0] = static_cast<unsigned char>(value);
    p[1] = static_cast<unsigned char>(value >> 8);
}

inline void WriteLittleEndian32(unsigned char* p, std::uint32_t value) noexcept
{
    p[0] = static_cast<unsigned char>(value);
    p[1] = static_cast<unsigned char>(value >> 8);
    p[2] = static_cast<unsigned char>(value >> 16);
    p[3] = static_cast<unsigned char>(value >> 24);
}

} // namespace velmoran
