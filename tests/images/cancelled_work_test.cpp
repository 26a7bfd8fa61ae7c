// Long work on a picture stops with WorkCancelled at its next safe point once it is cancelled,
// and a cancelled save leaves the folder as it was. Every pass looks often enough: cancelled
// at its first step, it stops with most of its work undone. Its bar never goes back.

#include "bit_plane_view.h"
#include "bmp_encoder.h"
#include "file_path.h"
#include "hidden_bit_clearing.h"
#include "picture_bands.h"
#include "picture_files.h"
#include "picture_fixtures.h"
#include "png_decoder.h"
#include "png_encoder.h"
#include "png_structure.h"
#include "qt_picture_reader.h"
#include "regular_file.h"
#include "source_reader.h"
#include "work_progress.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace velmoran {
namespace {

// A job run with a progress that is already cancelled. The name becomes part of the test's name,
// so it may hold only letters and digits.
struct Work {
    std::string name;
    std::function<void(const QString& folder, WorkProgress&)> run;
};

// A valid PNG with `count` empty private chunks before its end chunk.
QByteArray PngWithManyChunks(int count)
{
    const QByteArray png = EncodePng(test::RandomPicture(4, 4, false, 6));
    // The end chunk carries no data, so it is 4 bytes of length, 4 of type and 4 of CRC: 12 in
    // all.
    const qsizetype end = png.size() - 12; // the end chunk
    QByteArray chunks;
    // Each chunk is 12 bytes with a length of zero, so 40000 of them add only 480,000 bytes: the
    // work lies in the number of chunks, not in their size.
    for (int i = 0; i < count; ++i)
        chunks.append(QByteArray("\0\0\0\0prVt\0\0\0\0", 12)); // CRCs are not checked here
    // The end chunk must stay last, so the new chunks are spliced in just before it.
    return png.left(end) + chunks + png.mid(end);
}

// Entries that open a file rely on the cover.png and cover.bmp the test saves first. Entries that
// save write to those same names with a picture of another size and with alpha, so a save that
// went through would show in the byte comparison.
const Work kWorks[] = {
    {"OpenPng", [](const QString& folder, WorkProgress& p) { (void)LoadPicture(folder + "/cover.png", p); }},
    {"OpenBmp", [](const QString& folder, WorkProgress& p) { (void)LoadPicture(folder + "/cover.bmp", p); }},
    {"CheckPngStructure", [](const QString&, WorkProgress& p) { CheckPngStructure(PngWithManyChunks(40000), p); }},
    {"CopyPicture", [](const QString&, WorkProgress& p) { (void)CopyPicture(test::RandomPicture(300, 200, false, 1), p); }},
    {"BitPlaneView", [](const QString&, WorkProgress& p) { QImage v = test::RandomPicture(300, 200, false, 1); RenderBitPlanes(true, true, true, true, v, p); }},
    {"BitPlaneViewBeside", [](const QString&, WorkProgress& p) { (void)BitPlaneView(true, true, true, true, test::RandomPicture(300, 200, false, 1), p); }},
    {"ClearToZero", [](const QString&, WorkProgress& p) { QImage v = test::RandomPicture(300, 200, false, 1); ZeroHiddenBits(v, p); }},
    {"ClearedCopy", [](const QString&, WorkProgress& p) { ZeroedHiddenBits(test::RandomPicture(300, 200, false, 1), p); }},
    {"RandomClear", [](const QString&, WorkProgress& p) { QImage v = test::RandomPicture(300, 200, false, 1); ClockSeededDraw d; RandomizeHiddenBits(v, d, p); }},
    {"SavePng", [](const QString& folder, WorkProgress& p) { SavePicture(test::RandomPicture(300, 200, true, 2), folder + "/cover.png", p); }},
    {"SaveBmp", [](const QString& folder, WorkProgress& p) { SavePicture(test::RandomPicture(300, 200, true, 2), folder + "/cover.bmp", p); }},
};

class CancelledWorkTest : public ::testing::TestWithParam<Work> {};

TEST_P(CancelledWorkTest, StopsAndLeavesTheFilesAsTheyWere)
{
    QTemporaryDir folder;
    const QImage cover = test::RandomPicture(120, 80, false, 3);
    // The covers are saved without the cancelled progress, which is made only afterwards;
    // otherwise the setup itself would stop.
    SavePicture(cover, folder.filePath("cover.png"));
    SavePicture(cover, folder.filePath("cover.bmp"));
    // A file that cannot be opened reads as empty, so a cover the work removed differs from the
    // bytes kept before the run.
    const auto content = [&](const char* name) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray png = content("cover.png");
    const QByteArray bmp = content("cover.bmp");

    WorkProgress progress;
    // Cancelled before the work starts, so the first look at the progress must already throw.
    progress.Cancel();
    EXPECT_THROW(GetParam().run(folder.path(), progress), WorkCancelled);

    // Hidden files are listed too, so a temporary file whose name starts with a dot would also be
    // found. The list comes sorted by name, which puts the .bmp first.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"cover.bmp", "cover.png"})); // no temporary file left behind
    // Compared inside EXPECT_TRUE, so a mismatch does not print the bytes of both files.
    EXPECT_TRUE(content("cover.png") == png);
    EXPECT_TRUE(content("cover.bmp") == bmp);
}

INSTANTIATE_TEST_SUITE_P(Works, CancelledWorkTest, ::testing::ValuesIn(kWorks),
                         [](const ::testing::TestParamInfo<Work>& info) { return info.param.name; });

// A part of a larger piece of work stops with it, and can also be stopped alone.
TEST(WorkProgressTest, APartStopsWithTheWholeOrAlone)
{
    WorkProgress whole;
    // The part stands for 4 units of the whole, the only ones so far, so one of its own 4 steps
    // moves the whole to 1/4.
    WorkProgress part(whole, 4);
    part.AddTotal(4);
    part.Advance(1);
    EXPECT_DOUBLE_EQ(whole.Fraction(), 0.25);
    part.Cancel();
    EXPECT_THROW(part.Advance(1), WorkCancelled);
    // Cancelling a part does not reach upwards: the whole goes on.
    EXPECT_NO_THROW(whole.Advance(1));
    WorkProgress other(whole, 4);
    whole.Cancel();
    // Cancelling the whole does reach down, to a part that was never cancelled itself.
    EXPECT_THROW(other.ThrowIfCancelled(), WorkCancelled);
}

// A part fills its share of the whole's bar whatever its own units; when more of its work
// becomes known, the bar waits instead of going back.
TEST(WorkProgressTest, PartsFillTheirSharesAndNeverPullTheBarBack)
{
    WorkProgress whole;
    // The shares are 100 and 300 of 400 units. The first part complete gives 100/400 = 0.25; half
    // of the second adds 150, and 250/400 = 0.625.
    WorkProgress first(whole, 100);
    WorkProgress second(whole, 300);
    first.AddTotal(10);
    first.Advance(10);
    EXPECT_DOUBLE_EQ(whole.Fraction(), 0.25);
    second.AddTotal(1000);
    second.Advance(500);
    EXPECT_DOUBLE_EQ(whole.Fraction(), 0.625);
    // Taken afresh, the bar would now be (100 + 75)/400 = 0.4375, so it has to hold at 0.625. The
    // next 500 steps bring the second part back to half, which is 0.625 again, and only the last
    // 1000 move the bar on.
    second.AddTotal(1000); // half of what was done is now a quarter
    second.Advance(500);
    EXPECT_DOUBLE_EQ(whole.Fraction(), 0.625);
    second.Advance(1000);
    EXPECT_DOUBLE_EQ(whole.Fraction(), 1.0);
}

// One pass of longer work, over a fixture made beforehand.
struct Pass {
    std::string name;
    // Runs without a progress, so making the fixture neither counts as a step nor can be
    // cancelled.
    std::function<void(const QString& folder)> prepare;
    std::function<void(const QString& folder, WorkProgress&)> run;
};

void WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A failed ASSERT leaves only this function: the test is marked as failed but goes on to its
    // pass.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(content), content.size());
}

QByteArray FileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage IndexedPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_Indexed8);
    picture.setColorCount(256);
    for (int i = 0; i < 256; ++i)
        picture.setColor(i, qRgb(i, 255 - i, i / 2));
    // Every row is one colour index, its row number modulo 256: row 300 holds index 44. The 600
    // rows therefore use the whole colour table.
    for (int y = 0; y < height; ++y)
        std::fill_n(picture.scanLine(y), width, static_cast<uchar>(y));
    return picture;
}

// Each picture is large enough that one step of its pass is a small part of the whole pass.
const Pass kPasses[] = {
    {"ReadingAFile", [](const QString& f) { WriteFile(f + "/big", QByteArray(20 << 20, 'x')); },
     [](const QString& f, WorkProgress& p) { RegularFile file(LocalPath(f + "/big")); SourceReader reader(file, p); std::vector<char> piece(1 << 20); while (reader.Read(piece) > 0) {} }},
    {"DecodingAPlainPng", [](const QString& f) { WriteFile(f + "/p.png", EncodePng(test::RandomPicture(256, 600, false, 1))); },
     [](const QString& f, WorkProgress& p) { (void)DecodePng(FileContent(f + "/p.png"), p); }},
    {"DecodingAnInterlacedPng", [](const QString& f) { WriteFile(f + "/i.png", test::InterlacedPng(test::RandomPicture(1024, 600, true, 2))); },
     [](const QString& f, WorkProgress& p) { (void)DecodePng(FileContent(f + "/i.png"), p); }},
    {"ReadingABmpWithQt", [](const QString& f) { WriteFile(f + "/b.bmp", test::QtEncoded(test::RandomPicture(256, 600, false, 3), "bmp")); },
     [](const QString& f, WorkProgress& p) { RegularFile file(LocalPath(f + "/b.bmp")); (void)ReadWithQt(file, PictureFormat::Bmp, p); }},
    {"ReadingAJpegWithQt", [](const QString& f) { WriteFile(f + "/j.jpg", test::QtEncoded(test::RandomPicture(256, 600, false, 4), "jpeg")); },
     [](const QString& f, WorkProgress& p) { RegularFile file(LocalPath(f + "/j.jpg")); (void)ReadWithQt(file, PictureFormat::Jpeg, p); }},
    {"ConvertingToPixel32", [](const QString&) {},
     [](const QString&, WorkProgress& p) { (void)ToPixel32(IndexedPicture(2048, 600), p); }},
    {"OpeningAnIndexedBmp", [](const QString& f) { WriteFile(f + "/x.bmp", test::QtEncoded(IndexedPicture(2048, 600), "bmp")); },
     [](const QString& f, WorkProgress& p) { (void)LoadPicture(f + "/x.bmp", p); }},
    {"DrawingTheCovertImage", [](const QString&) {},
     [](const QString&, WorkProgress& p) { QImage v = test::RandomPicture(300, 600, false, 5); RenderBitPlanes(true, true, true, true, v, p); }},
    {"ClearingToZero", [](const QString&) {},
     [](const QString&, WorkProgress& p) { QImage v = test::RandomPicture(300, 600, false, 5); ZeroHiddenBits(v, p); }},
    {"EncodingAPng", [](const QString&) {},
     [](const QString&, WorkProgress& p) { (void)EncodePng(test::RandomPicture(256, 600, true, 6), p); }},
    {"EncodingABmp", [](const QString&) {},
     [](const QString&, WorkProgress& p) { test::CollectingSink s; WriteBmp(test::RandomPicture(256, 600, true, 6), s, p); }},
};

class CancelledPassTest : public ::testing::TestWithParam<Pass> {
protected:
    // GoogleTest makes a new fixture object for each test, so no pass sees files another one left.
    QTemporaryDir folder_;
};

TEST_P(CancelledPassTest, StopsSoonAfterItsFirstStep)
{
    GetParam().prepare(folder_.path());
    WorkProgress progress;
    int steps = 0;
    // The listener cancels from inside the first step, so the pass is stopped while under way,
    // unlike the works above, which are cancelled before they begin.
    progress.SetStepListener([&](const WorkProgress&) {
        ++steps;
        progress.Cancel();
    });
    EXPECT_THROW(GetParam().run(folder_.path(), progress), WorkCancelled);
    // A second step would mean that the pass went on past a point where it should have seen the
    // cancellation.
    EXPECT_EQ(steps, 1);
    // A pass that reported its work in one or two large steps could throw and still have done
    // nearly everything; this limit catches that.
    EXPECT_LE(progress.Fraction(), 0.5);
}

TEST_P(CancelledPassTest, ItsBarOnlyGrowsToTheEnd)
{
    GetParam().prepare(folder_.path());
    WorkProgress progress;
    std::mutex seen_lock;
    std::vector<double> seen;
    progress.SetStepListener([&](const WorkProgress& p) {
        // The lock keeps the list whole should steps be reported from more than one thread.
        const std::lock_guard lock(seen_lock);
        seen.push_back(p.Fraction());
    });
    GetParam().run(folder_.path(), progress);
    // With fewer than two values the order check below would pass without showing anything.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // The bar must end exactly full: a pass that announces more work than it reports as done fails
    // here.
    EXPECT_DOUBLE_EQ(seen.back(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Passes, CancelledPassTest, ::testing::ValuesIn(kPasses),
                         [](const ::testing::TestParamInfo<Pass>& info) { return info.param.name; });

} // namespace
} // namespace velmoran
