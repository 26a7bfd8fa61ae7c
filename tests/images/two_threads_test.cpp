// Full-picture passes split into two bands of rows when two threads may be used; the result
// must not show where the bands met.

#include "bit_plane_view.h"
#include "hidden_bit_clearing.h"
#include "picture_files.h"
#include "picture_fixtures.h"
#include "side_by_side.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace velmoran {
namespace {

// The same sequence for both runs.
class SeededDraw final : public UniformDraw {
public:
    std::uint32_t Below(std::uint32_t bound) override
    {
        return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(engine_);
    }

private:
    std::mt19937 engine_{20251217};
};

struct Pass {
    std::string name;
    std::function<QByteArray(const QImage&, const QString& folder)> run; // what the pass gives
};

QByteArray Pixels(const QImage& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

QByteArray Saved(const QImage& picture, const QString& path)
{
    SavePicture(picture, path);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const Pass kPasses[] = {
    {"BitPlaneView", [](const QImage& p, const QString&) { QImage v = p.copy(); RenderBitPlanes(true, true, false, true, v); return Pixels(v); }},
    {"GreyView", [](const QImage& p, const QString&) { QImage v = p.copy(); RenderBitPlanes(true, true, true, false, v); return Pixels(v); }},
    {"ClearToZero", [](const QImage& p, const QString&) { QImage c = p.copy(); ZeroHiddenBits(c); return Pixels(c); }},
    {"RandomClear", [](const QImage& p, const QString&) { QImage c = p.copy(); SeededDraw d; RandomizeHiddenBits(c, d); return Pixels(c); }},
    {"SavedPng", [](const QImage& p, const QString& folder) { return Saved(p, folder + "/saved.png"); }},
    {"SavedBmp", [](const QImage& p, const QString& folder) { return Saved(p, folder + "/saved.bmp"); }},
};

class TwoThreadsTest : public ::testing::TestWithParam<std::tuple<Pass, bool>> {};

// An odd number of rows, so the bands differ in height; large enough to be split at all.
TEST_P(TwoThreadsTest, GivesTheSameBytesAsOneThread)
{
    const auto& [pass, alpha] = GetParam();
    const QImage picture = test::RandomPicture(1031, 1039, alpha, 5);
    QTemporaryDir folder;
    QByteArray one, two;
    {
        ScopedPictureWorkThreads threads(1);
        one = pass.run(picture, folder.path());
    }
    {
        ScopedPictureWorkThreads threads(2);
        two = pass.run(picture, folder.path());
    }
    ASSERT_FALSE(one.isEmpty());
    EXPECT_TRUE(one == two);
}

INSTANTIATE_TEST_SUITE_P(Passes, TwoThreadsTest,
                         ::testing::Combine(::testing::ValuesIn(kPasses), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Pass, bool>>& info) {
                             return std::get<0>(info.param).name + (std::get<1>(info.param) ? "_Alpha" : "_Opaque");
                         });

} // namespace
} // namespace velmoran
