#pragma once
// Pictures and files the image tests make for themselves.

#include "byte_sink.h"
#include "work_progress.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace velmoran::test {

// Every pixel random in all 32 bits (alpha) or in red, green and blue (no alpha).
QImage RandomPicture(int width, int height, bool alpha, std::uint32_t seed);

// Lines of text drawn black on white in a few dozen made-up glyphs of 8 x 12 pixels, as a
// screenshot holds: the same few patterns again and again, a glyph or a line apart.
QImage TextLikePicture(int width, int height, std::uint32_t seed);

// A PNG file of a Format_ARGB32 picture with its rows interlaced (Adam7), which Qt cannot
// write; libspng can.
QByteArray InterlacedPng(const QImage& picture);

// The file Qt's own writer makes of the picture in the given format ("bmp", "jpeg", ...).
QByteArray QtEncoded(const QImage& picture, const char* format);

// Why the picture file cannot be read, as opening it says; "(opened)" when it can.
std::string ErrorOf(const QString& path);

// Pixels compared as whole 32-bit words; reports the first difference.
::testing::AssertionResult SamePixels(const QImage& expected, const QImage& actual);

// A sink that keeps what is written to it.
class CollectingSink final : public ByteSink {
public:
    void Write(const void* data, std::size_t size) override
    {
        bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }
    QByteArray bytes;
};

// A sink that notes how far the work had come at each write, and the largest write.
class WatchingSink final : public ByteSink {
public:
    explicit WatchingSink(const WorkProgress& progress) : progress_(progress) {}
    void Write(const void*, std::size_t size) override
    {
        fractions.push_back(progress_.Fraction());
        largest = std::max(largest, size);
    }
    std::vector<double> fractions;
    std::size_t largest = 0;

private:
    const WorkProgress& progress_;
};

struct DiskFull {};

// A sink that takes a number of writes and throws DiskFull at the next, as a disk that fills up.
class FailingSink final : public ByteSink {
public:
    explicit FailingSink(int writes) : left_(writes) {}
    void Write(const void*, std::size_t) override
    {
        if (left_-- == 0)
            throw DiskFull{};
    }

private:
    int left_;
};

class PictureFolder : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return folder_.filePath(name); }
    QString Write(const QString& name, const QByteArray& content) const;

private:
    QTemporaryDir folder_;
};

} // namespace velmoran::test
