#pragma once
// An opaque picture of noise for window and command-line tests: every hidden bit is random, as
// in a photo, and the same seed gives the same pixels.

#include <QImage>
#include <QRandomGenerator>

inline QImage NoisePicture(int width, int height, quint32 seed)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<quint32*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = random.generate() | 0xFF000000u;
    }
    return picture;
}
