/*
 * Copies or converts a picture in bands of about a megabyte, with a chance to cancel at each.
 * CopyPicture and ToPixel32 first allocate the whole result with BlankLike, which brings the
 * metadata along, then fill its rows with memcpy. Cancelling throws, which drops the partly filled
 * result.
 */
#include "picture_bands.h"

#include <QColorSpace>

#include <algorithm>
#include <new>
#include <cstdint>
#include <cstring>

namespace velmoran {
namespace {

// About a megabyte of pixels per band: a millisecond or so of copying or converting.
constexpr qsizetype kBandBytes = qsizetype{1} << 20;

int RowsPerBand(const QImage& picture)
{
    // Rows of 16000 bytes give 1048576 / 16000 = 65 rows. The outer maximum keeps the step at one
    // for rows longer than a band, so the loops advance; the inner one avoids dividing by zero.
    return static_cast<int>(std::max<qsizetype>(1, kBandBytes / std::max<qsizetype>(1, picture.bytesPerLine())));
}

} // namespace

void CopyMetadata(const QImage& from, QImage& to)
{
    to.setDotsPerMeterX(from.dotsPerMeterX());
    to.setDotsPerMeterY(from.dotsPerMeterY());
    to.setOffset(from.offset());
    to.setDevicePixelRatio(from.devicePixelRatio());
    to.setColorSpace(from.colorSpace());
    for (const QString& key : from.textKeys())
        to.setText(key, from.text(key));
}

QImage BlankLike(const QImage& picture, QImage::Format format)
{
    QImage blank(picture.size(), format);
    // An empty size also gives a null image, so both callers below return early for a null
    // picture.
    if (blank.isNull())
        throw std::bad_alloc();
    CopyMetadata(picture, blank);
    return blank;
}

QImage CopyPicture(const QImage& picture, WorkProgress& progress)
{
    if (picture.isNull())
        return {};
    QImage copy = BlankLike(picture, picture.format());
    // CopyMetadata leaves out the colour table, without which indexed pixels have no colours.
    if (picture.colorCount() > 0)
        copy.setColorTable(picture.colorTable());
    // The two images may pad their rows differently; the shorter length stays inside both.
    const auto rowBytes = static_cast<std::size_t>(std::min(picture.bytesPerLine(), copy.bytesPerLine()));
    const int step = RowsPerBand(picture);
    for (int first = 0; first < picture.height(); first += step) {
        progress.ThrowIfCancelled();
        const int end = std::min(picture.height(), first + step);
        for (int y = first; y < end; ++y)
            std::memcpy(copy.scanLine(y), picture.constScanLine(y), rowBytes);
    }
    return copy;
}

QImage ToPixel32(QImage picture, WorkProgress& progress)
{
    const QImage::Format target = picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const auto rows = static_cast<std::uint64_t>(picture.height());
    // A picture without rows still counts as one step, added here and advanced below.
    progress.AddTotal(std::max<std::uint64_t>(rows, 1));
    if (picture.format() == target || picture.isNull()) {
        progress.Advance(std::max<std::uint64_t>(rows, 1));
        return picture;
    }
    QImage converted = BlankLike(picture, target);
    const auto rowBytes = static_cast<std::size_t>(converted.bytesPerLine());
    const int step = RowsPerBand(converted);
    for (int first = 0; first < picture.height(); first += step) {
        const int end = std::min(picture.height(), first + step);
        // Every conversion to a Pixel32 form works pixel by pixel, so a band converts exactly
        // as the rows of the whole picture would.
        QImage band(picture.constScanLine(first), picture.width(), end - first, picture.bytesPerLine(),
                    picture.format());
        // The band borrows the picture's pixel memory but not its colour table.
        if (picture.colorCount() > 0)
            band.setColorTable(picture.colorTable());
        const QImage done = band.convertToFormat(target);
        // Rows of the converted band start at zero: with 65 rows per band, row 70 of the picture
        // is row 5 of the second band.
        for (int y = first; y < end; ++y)
            std::memcpy(converted.scanLine(y), done.constScanLine(y - first), rowBytes);
        progress.Advance(static_cast<std::uint64_t>(end - first));
    }
    return converted;
}

} // namespace velmoran
