#pragma once
// A never-compressed photo as an opaque picture, for tests of what analysis estimates: a noise
// picture looks to the estimators like one full of hidden bits, a photo does not.

#include "picture_detectability.h"
#include "simulated_photo.h"

#include <QImage>

#include <cstdint>
#include <cstring>
#include <string>

inline QImage PhotoPicture(int width, int height, std::uint64_t seed)
{
    const velmoran::testing::SimulatedPhoto photo = velmoran::testing::TakeSimulatedPhoto(width, height, seed);
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        std::memcpy(picture.scanLine(y), photo.pixels.data() + static_cast<std::size_t>(y) * width,
                    static_cast<std::size_t>(width) * sizeof(velmoran::Pixel32));
    return picture;
}

// What the window and velmoran-cli say of a picture in plain words.
inline std::string DescribedPicture(const QImage& picture, char decimal_separator)
{
    velmoran::WorkProgress unwatched;
    return velmoran::DescribeDetectability(*velmoran::EstimatePictureDetectability(picture, unwatched),
                                           decimal_separator);
}
