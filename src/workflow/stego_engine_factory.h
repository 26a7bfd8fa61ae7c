#pragma once
// The engine of a method over a borrowed bitmap; a Random X engine starts with no pixel marked.

#include "stego_method.h"

#include "stegano.h"
#include "working_bitmap.h"

#include <memory>

namespace velmoran {

std::unique_ptr<TStegano> MakeStegoEngine(StegoMethod method, WorkingBitmap& bitmap,
                                          const StegoKeyBlock& key);

} // namespace velmoran
