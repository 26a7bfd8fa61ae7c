/*
 * Hides a message in the lowest colour bits of an image, or reads it back, at pixels chosen by a
 * 64-byte key. Length, kind and message bytes are each XORed with one draw of the mask generator
 * and stored three bits to a pixel, and both directions reach the pixels by the same walk. Write
 * and Read must therefore take the fields in the same order. Each call also needs a frame newly
 * built from the same key, because a call advances the generators and marks pixels as used.
 */
#pragma once
// A Random X frame writer and reader written from the format alone, sharing no code with the
// program's engine: two xorshift128 walkers draw columns and rows, a third masks the fields.

#include <QImage>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace reference {

class Xorshift {
public:
    explicit Xorshift(const std::uint8_t* seed)
    {
        // Each word is built from four seed bytes, lowest first: 01 02 03 04 becomes 0x04030201.
        for (int i = 0; i < 4; ++i)
            s_[i] = seed[4 * i] | seed[4 * i + 1] << 8 | seed[4 * i + 2] << 16 | std::uint32_t{seed[4 * i + 3]} << 24;
    }
    std::uint32_t Next()
    {
        std::uint32_t t = s_[3] ^ (s_[3] << 11);
        s_[3] = s_[2];
        s_[2] = s_[1];
        s_[1] = s_[0];
        s_[0] = s_[0] ^ (s_[0] >> 19) ^ t ^ (t >> 8);
        return s_[0];
    }

private:
    std::uint32_t s_[4];
};

class RandomXFrame {
public:
    // Key bytes 0 to 15 seed the columns, 16 to 31 the rows and 32 to 47 the mask; the last 16 are
    // not read.
    RandomXFrame(QImage& picture, const std::array<std::uint8_t, 64>& key)
        : picture_(picture), columns_(key.data()), rows_(key.data() + 16), mask_(key.data() + 32),
          visited_(static_cast<std::size_t>(picture.width() * picture.height()))
    {
    }

    // A message of n bytes takes 17 + 3n pixels: eight for the length, one for the kind, three for
    // each byte and eight for the checksum.
    void Write(const std::string& message, std::uint32_t kind)
    {
        WriteBits(static_cast<std::uint32_t>(message.size()) ^ mask_.Next(), 8);
        WriteBits(kind ^ mask_.Next(), 1);
        std::uint32_t checksum = 0;
        for (std::size_t i = 0; i < message.size(); ++i) {
            const auto byte = static_cast<std::uint8_t>(message[i]);
            // Three pixels hold nine bits, so the ninth is mask noise, which Read drops with &
            // 0xFF.
            WriteBits(byte ^ mask_.Next(), 3);
            checksum += byte * kWeights[i % 25];
        }
        WriteBits(checksum ^ mask_.Next(), 8);
    }

    std::string Read(std::uint32_t& kind)
    {
        const std::uint32_t length = (ReadBits(8) ^ mask_.Next()) & 0xFFFFFF;
        kind = (ReadBits(1) ^ mask_.Next()) & 3;
        std::string message;
        for (std::uint32_t i = 0; i < length; ++i)
            message += static_cast<char>((ReadBits(3) ^ mask_.Next()) & 0xFF);
        ReadBits(8);
        return message;
    }

private:
    static constexpr std::uint32_t kWeights[25] = {1,  2,  3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37,
                                                   41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89};

    QRgb& NextPixel()
    {
        for (;;) {
            const int x = static_cast<int>(columns_.Next() % static_cast<std::uint32_t>(picture_.width()));
            const int y = static_cast<int>(rows_.Next() % static_cast<std::uint32_t>(picture_.height()));
            const auto index = static_cast<std::size_t>(y * picture_.width() + x);
            // A used pixel is passed over, so the picture must have at least as many pixels as the
            // frame takes.
            if (!visited_[index]) {
                visited_[index] = true;
                return reinterpret_cast<QRgb*>(picture_.scanLine(y))[x];
            }
        }
    }
    // Three bits a pixel: red, green and blue lowest bits, lowest value bit in red.
    void WriteBits(std::uint32_t value, int pixels)
    {
        for (int i = 0; i < pixels; ++i, value >>= 3) {
            QRgb& p = NextPixel();
            p = (p & 0xFFFEFEFE) | (value & 1) << 16 | (value >> 1 & 1) << 8 | (value >> 2 & 1);
        }
    }
    std::uint32_t ReadBits(int pixels)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < pixels; ++i) {
            const QRgb p = NextPixel();
            value |= ((p >> 16 & 1) | (p >> 8 & 1) << 1 | (p & 1) << 2) << (3 * i);
        }
        return value;
    }

    QImage& picture_;
    Xorshift columns_, rows_, mask_;
    std::vector<bool> visited_;
};

} // namespace reference
