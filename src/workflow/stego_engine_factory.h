#pragma once
// The engine of a method over a borrowed bitmap; a Random X engine starts with no pixel marked.

#include "stego_method.h"

#include "stegano.h"
#include "working_bitmap.h"

#include <cstdint>
#include <memory>

namespace velmoran {

std::unique_ptr<TStegano> MakeStegoEngine(StegoMethod method, WorkingBitmap& bitmap,
                                          const StegoKeyBlock& key);

// The capacity the method's engine gives a picture of `pixelCount` pixels, without making one.
std::int32_t StegoCapacity(StegoMethod method, std::int64_t pixelCount) noexcept;

} // namespace velmoran
