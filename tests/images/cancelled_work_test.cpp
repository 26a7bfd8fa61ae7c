// Long work on a picture stops with WorkCancelled at its next safe point once it is cancelled,
// and a cancelled save leaves the folder as it was.

#include "bit_plane_view.h"
#include "hidden_bit_clearing.h"
#include "picture_files.h"
#include "picture_fixtures.h"
#include "work_progress.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace velmoran {
namespace {

struct Work {
    std::string name;
    std::function<void(const QString& folder, WorkProgress&)> run;
};

const Work kWorks[] = {
    {"OpenPng", [](const QString& folder, WorkProgress& p) { (void)LoadPicture(folder + "/cover.png", p); }},
    {"BitPlaneView", [](const QString&, WorkProgress& p) { QImage v = test::RandomPicture(300, 200, false, 1); RenderBitPlanes(true, true, true, true, v, p); }},
    {"ClearToZero", [](const QString&, WorkProgress& p) { QImage v = test::RandomPicture(300, 200, false, 1); ZeroHiddenBits(v, p); }},
    {"RandomClear", [](const QString&, WorkProgress& p) { QImage v = test::RandomPicture(300, 200, false, 1); ClockSeededDraw d; RandomizeHiddenBits(v, d, p); }},
    {"SavePng", [](const QString& folder, WorkProgress& p) { SavePicture(test::RandomPicture(300, 200, true, 2), folder + "/cover.png", p); }},
    {"SaveBmp", [](const QString& folder, WorkProgress& p) { SavePicture(test::RandomPicture(300, 200, true, 2), folder + "/cover.bmp", p); }},
};

class CancelledWorkTest : public ::testing::TestWithParam<Work> {};

TEST_P(CancelledWorkTest, StopsAndLeavesTheFilesAsTheyWere)
{
    QTemporaryDir folder;
    const QImage cover = test::RandomPicture(120, 80, false, 3);
    SavePicture(cover, folder.filePath("cover.png"));
    SavePicture(cover, folder.filePath("cover.bmp"));
    const auto content = [&](const char* name) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray png = content("cover.png");
    const QByteArray bmp = content("cover.bmp");

    WorkProgress progress;
    progress.Cancel();
    EXPECT_THROW(GetParam().run(folder.path(), progress), WorkCancelled);

    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"cover.bmp", "cover.png"})); // no temporary file left behind
    EXPECT_TRUE(content("cover.png") == png);
    EXPECT_TRUE(content("cover.bmp") == bmp);
}

INSTANTIATE_TEST_SUITE_P(Works, CancelledWorkTest, ::testing::ValuesIn(kWorks),
                         [](const ::testing::TestParamInfo<Work>& info) { return info.param.name; });

// A part of a larger piece of work stops with it, and can also be stopped alone.
TEST(WorkProgressTest, APartStopsWithTheWholeOrAlone)
{
    WorkProgress whole;
    WorkProgress part(whole);
    part.AddTotal(4);
    part.Advance(1);
    EXPECT_DOUBLE_EQ(whole.Fraction(), 0.25);
    part.Cancel();
    EXPECT_THROW(part.Advance(1), WorkCancelled);
    EXPECT_NO_THROW(whole.Advance(1));
    WorkProgress other(whole);
    whole.Cancel();
    EXPECT_THROW(other.ThrowIfCancelled(), WorkCancelled);
}

} // namespace
} // namespace velmoran
