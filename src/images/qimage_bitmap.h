#pragma once
// A WorkingBitmap that borrows the pixels of a QImage in one of the two Pixel32 forms
// (Format_RGB32, Format_ARGB32) without copying them.
//
// The image is detached once, when the bitmap is made, and its row starts are computed from
// that one base pointer: QImage::scanLine() would check for sharing on every row. The image must
// therefore stay unshared (not copied) and unresized while the bitmap lives.

#include "working_bitmap.h"

#include <QImage>

namespace velmoran {

// True for the two forms the pixel code works on; a premultiplied form is not one of them,
// since premultiplying rounds away the lowest bits of red, green and blue.
bool IsPixel32(const QImage& image) noexcept;

class QImageBitmap final : public WorkingBitmap {
public:
    // Throws std::invalid_argument when the image is not in a Pixel32 form.
    explicit QImageBitmap(QImage& image);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    Pixel32* RowStart(int y) override
    {
        return reinterpret_cast<Pixel32*>(bits_ + static_cast<qsizetype>(y) * bytesPerLine_);
    }

private:
    uchar* bits_;
    qsizetype bytesPerLine_;
    int width_;
    int height_;
};

// A WorkingBitmap that reads the pixels of a Pixel32 QImage in place, through constBits(): the
// image is neither detached nor copied, so looking for a message in the shown picture costs no
// memory, and the picture may stay shared with the views that show it. It is not Writable, so
// an engine over it can only extract. The image must stay alive and unchanged meanwhile.
class QImageReadView final : public WorkingBitmap {
public:
    // Throws std::invalid_argument when the image is not in a Pixel32 form.
    explicit QImageReadView(const QImage& image);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Writable() const override { return false; }
    // The engines' walks hand out Pixel32*, but an engine over a bitmap that is not Writable
    // only ever reads through it.
    Pixel32* RowStart(int y) override
    {
        return const_cast<Pixel32*>(
            reinterpret_cast<const Pixel32*>(bits_ + static_cast<qsizetype>(y) * bytesPerLine_));
    }

private:
    const uchar* bits_;
    qsizetype bytesPerLine_;
    int width_;
    int height_;
};

} // namespace velmoran
