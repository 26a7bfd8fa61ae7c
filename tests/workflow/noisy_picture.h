#pragma once
// Fixtures of the workflow tests: a picture of random pixels, the same for every call, and the
// hiding key of a phrase.

#include "stego_method.h"

#include "hash_phrase.h"

#include <QImage>

#include <random>
#include <string_view>

namespace velmoran {

inline QImage NoisyPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    std::mt19937 rng(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, rng() | 0xFF000000u);
    return picture;
}

inline StegoKeyBlock KeyOf(std::string_view phrase)
{
    StegoKeyBlock key{};
    HashPhraseToKey(phrase, key);
    return key;
}

} // namespace velmoran
