#pragma once
// Never-compressed photographs, made the way a camera makes them, for analyses that must see what
// they would see in real photos: a scene of smooth shading, hard and soft edges, textures whose
// detail falls off as 1/f like that of natural scenes, clipped highlights and deep shadows, taken
// through a Bayer colour filter with photon and read noise, demosaiced, white balanced, gamma
// encoded and rounded to 8 bits. The same seed always gives the same photo.

#include "pixel32.h"

#include <cstdint>
#include <vector>

namespace velmoran::testing {

struct SimulatedPhoto {
    int width = 0;
    int height = 0;
    std::vector<Pixel32> pixels; // rows one after another, the fourth byte 0xFF
};

SimulatedPhoto TakeSimulatedPhoto(int width, int height, std::uint64_t seed);

} // namespace velmoran::testing
