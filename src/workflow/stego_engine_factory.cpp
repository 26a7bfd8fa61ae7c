/*
 * Chooses between the two engine classes by method; only the Random X engine is given the key.
 */
#include "stego_engine_factory.h"

#include "naive_stegano.h"
#include "random_x_stegano.h"

namespace velmoran {

std::unique_ptr<TStegano> MakeStegoEngine(StegoMethod method, WorkingBitmap& bitmap,
                                          const StegoKeyBlock& key)
{
    if (method == StegoMethod::Naive)
        return std::make_unique<TNaiveStegano>(bitmap);
    auto engine = std::make_unique<TRandomXStegano>(bitmap, key.data());
    engine->ClearMarks();
    return engine;
}

std::int32_t StegoCapacity(StegoMethod method, std::int64_t pixelCount) noexcept
{
    // Branches as MakeStegoEngine does, with everything but Naive going to Random X; if the two
    // differed, the capacity would be that of another engine.
    return method == StegoMethod::Naive ? TNaiveStegano::CapacityOf(pixelCount)
                                        : TRandomXStegano::CapacityOf(pixelCount);
}

} // namespace velmoran
