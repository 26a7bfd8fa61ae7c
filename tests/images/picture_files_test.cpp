/*
 * Checks that pictures load, decode and save correctly, using real files in a test folder. The
 * loading tests build content with Qt's writers, libspng or literal bytes, write it under a chosen
 * name and compare the loaded pixels with the source. The saving tests go the other way and read
 * the result back with the program's own loader, Qt and libspng, so that an error shared by its
 * reader and writer cannot hide. The failure tests first put a good file in place, make the next
 * save fail, and then require the old bytes, with no extra entries in the folder.
 */
#include "case_name.h"
#include "file_path.h"
#include "full_disk.h"
#include "picture_error.h"
#include "picture_files.h"
#include "picture_fixtures.h"
#include "picture_memory.h"
#include "side_by_side.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <gtest/gtest.h>
#include <spng.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace velmoran {
namespace {

using test::ErrorOf;
using test::InterlacedPng;
using test::RandomPicture;
using test::SamePixels;

// Encodes in memory with Qt's writer, so that a fixture does not depend on the code under test. A
// failed write is reported with EXPECT, because ASSERT can only be used in a function that returns
// void.
QByteArray Encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, format).write(picture)) << format;
    return bytes;
}

// One file to open: the name decides how the loader treats it, while the writer decides what the
// bytes really are. The two are separate so that a name without an extension can be paired with a
// known format.
struct FormatCase {
    const char* fileName;
    const char* writer; // Qt's writer for the fixture
    bool exact;         // the format keeps 24-bit colour exactly
};

class OpenFormatTest : public test::PictureFolder,
                       public ::testing::WithParamInterface<FormatCase> {};

TEST_P(OpenFormatTest, OpensInPixel32Form)
{
    const FormatCase& c = GetParam();
    // Opaque, because several of these formats hold no alpha, and 16 x 16, a size that icon
    // formats such as ICNS store.
    const QImage written = RandomPicture(16, 16, false, 21);
    const QString path = Write(QString::fromUtf8(c.fileName), Encoded(written, c.writer));
    const QImage opened = LoadPicture(path);
    ASSERT_EQ(opened.size(), written.size());
    ASSERT_TRUE(opened.format() == QImage::Format_RGB32 ||
                opened.format() == QImage::Format_ARGB32);
    // For the other formats only size and form can be checked: JPEG is lossy, and PBM and PGM drop
    // the colour. The conversion to RGB32 makes alpha 0xFF, so a picture opened as ARGB32 is
    // compared by colour alone.
    if (c.exact) {
        EXPECT_TRUE(SamePixels(written, opened.convertToFormat(QImage::Format_RGB32)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    ByExtension, OpenFormatTest,
    ::testing::Values(FormatCase{"a.png", "png", true}, FormatCase{"a.XPM", "xpm", false},
                      FormatCase{"a.bmp", "bmp", true}, FormatCase{"a.cur", "cur", true},
                      FormatCase{"a.Ico", "ico", true}, FormatCase{"a.icns", "icns", true},
                      FormatCase{"a.jpeg", "jpeg", false}, FormatCase{"a.JPG", "jpeg", false},
                      FormatCase{"a.jpe", "jpeg", false}, FormatCase{"a.jfif", "jpeg", false},
                      FormatCase{"a.tif", "tiff", true}, FormatCase{"a.TIFF", "tiff", true},
                      FormatCase{"a.pbm", "pbm", false}, FormatCase{"a.pgm", "pgm", false},
                      FormatCase{"a.ppm", "ppm", true},
                      // a name without extension is read by its content
                      FormatCase{"picture", "png", true}, FormatCase{".hidden", "jpeg", false},
                      FormatCase{"scan", "tiff", true}, FormatCase{"pixmap", "ppm", true}),
    [](const ::testing::TestParamInfo<FormatCase>& info) {
        // GoogleTest wants unique names of letters, digits and underscores, and the file names
        // contain dots, so the text goes through CaseName.
        return test::CaseName(std::string(info.param.fileName) + "_written_as_" + info.param.writer);
    });

class PictureFilesTest : public test::PictureFolder {};

// A 1 x 1 GIF (Qt has no GIF writer): two-colour palette, red first, LZW data "clear, 0, end".
TEST_F(PictureFilesTest, OpensGif)
{
    // The length is given because the data contains zero bytes: without it, QByteArray would stop
    // at the first one and keep only 7 of the 35 bytes.
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\x00\x00\xFF"
                         "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                         35);
    for (const char* name : {"red.gif", "red"}) {
        const QImage opened = LoadPicture(Write(QString::fromUtf8(name), gif));
        EXPECT_EQ(opened.format(), QImage::Format_RGB32);
        EXPECT_EQ(opened.pixel(0, 0), 0xFFFF0000u);
    }
}

TEST_F(PictureFilesTest, PngOfEveryKindOpensWithItsValues)
{
    // 16 bits per channel with alpha, palette, grey: converted once, alpha kept.
    QImage wide(3, 2, QImage::Format_RGBA64);
    // Each channel goes from 16 bits to 8: 0x1234 becomes 0x12, 0xABCD becomes 0xAB, 0xFFFF
    // becomes 0xFF and the alpha 0x8000 becomes 0x80. The different channel values would also
    // reveal a wrong channel order.
    wide.fill(QColor::fromRgba64(0x1234, 0xABCD, 0xFFFF, 0x8000));
    const QImage opened = LoadPicture(Write("wide.png", Encoded(wide, "png")));
    EXPECT_EQ(opened.format(), QImage::Format_ARGB32);
    EXPECT_EQ(opened.pixel(2, 1) & 0x00FFFFFFu, 0x0012ABFFu);
    EXPECT_EQ(opened.pixel(2, 1) >> 24, 0x80u);

    QImage grey(4, 1, QImage::Format_Grayscale8);
    grey.fill(77);
    // Grey 77 is 0x4D, repeated in red, green and blue under an opaque alpha.
    EXPECT_EQ(LoadPicture(Write("grey.png", Encoded(grey, "png"))).pixel(3, 0), 0xFF4D4D4Du);

    QImage palette(2, 2, QImage::Format_Indexed8);
    palette.setColorTable({0xFF102030u, 0x40506070u});
    // Every pixel takes entry 1, the one with alpha 0x40. The colour must come back as it stands
    // in the palette, not multiplied by that alpha.
    palette.fill(1);
    const QImage fromPalette = LoadPicture(Write("palette.png", Encoded(palette, "png")));
    EXPECT_EQ(fromPalette.format(), QImage::Format_ARGB32);
    EXPECT_EQ(fromPalette.pixel(1, 1), 0x40506070u);
}

// Qt writes no interlaced PNG; libspng does. Rows of such a file arrive in seven passes; in a
// picture narrower or lower than eight pixels some passes are empty.
TEST_F(PictureFilesTest, InterlacedPngOpensWithItsValues)
{
    // In the 3 x 2 picture passes 2, 3 and 5 are empty, since they start at column 4, row 4 and
    // row 2. Passes 1, 4 and 6 bring one pixel each and pass 7 the three of the second row, six in
    // all.
    const QSize sizes[] = {{13, 11}, {1, 1}, {3, 2}, {2, 9}, {70, 45}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        const QImage picture = RandomPicture(size.width(), size.height(), true, 12);
        const QByteArray content = InterlacedPng(picture);

        const QImage opened = LoadPicture(Write("interlaced.png", content));
        EXPECT_EQ(opened.format(), QImage::Format_ARGB32);
        EXPECT_TRUE(SamePixels(picture, opened));
    }
}

// Picture after picture opened into one memory: each with its own pixels and form, and a PNG of
// a size the memory already holds takes no memory of its own.
TEST_F(PictureFilesTest, PicturesOpenedIntoOneMemoryKeepTheirOwnPixels)
{
    struct Case {
        QImage picture;
        const char* name;
    };
    const Case cases[] = {
        {RandomPicture(40, 30, false, 21), "first.png"},  {RandomPicture(40, 30, true, 22), "alpha.png"},
        {RandomPicture(80, 50, false, 23), "larger.png"}, {RandomPicture(20, 10, true, 24), "smaller.png"},
        {RandomPicture(20, 10, false, 25), "other.bmp"},
    };
    // Declared outside the loop so that it outlives each picture loaded into it. The picture of
    // one turn is gone before the next is loaded.
    PictureMemory memory;
    WorkProgress progress;
    const uchar* first = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The suffix of the case's name also picks Qt's writer: "first.png" is encoded as "png".
        const QString path = Write(c.name, Encoded(c.picture, QFileInfo(c.name).suffix().toLatin1().constData()));
        const QImage opened = LoadPicture(LocalPath(path), progress, &memory);
        EXPECT_EQ(opened.format(), c.picture.format());
        EXPECT_TRUE(SamePixels(c.picture, opened));
        // The same file loaded without a shared memory is the reference: reuse must not change the
        // result.
        EXPECT_EQ(opened, LoadPicture(path));
        if (first == nullptr) {
            // Only the address is kept, to be compared and not read through. The second picture is
            // also 40 x 30 at 4 bytes a pixel, 4,800 bytes, so it must land in the same place
            // although its form is ARGB32 instead of RGB32.
            first = opened.constBits();
        } else if (QByteArrayView(c.name) == "alpha.png") {
            EXPECT_EQ(opened.constBits(), first);
        }
    }
}

TEST_F(PictureFilesTest, UnknownNamesAndContentAreRefused)
{
    // The content is a valid WebP picture, so the refusal can come only from the name. The next
    // check names a file that does not exist and still expects the extension error, which must
    // therefore win over the missing file.
    EXPECT_EQ(ErrorOf(Write("a.webp", Encoded(RandomPicture(2, 2, false, 1), "webp"))),
              "Unknown picture extension");
    EXPECT_EQ(ErrorOf(Path("missing.txt")), "Unknown picture extension");
    EXPECT_EQ(ErrorOf(Write("notes", "just some text\n")), "Unknown picture format");
    // ErrorOf returns "(opened)" when nothing is thrown. The message for a missing file is left
    // open here; it only has to be an error.
    EXPECT_NE(ErrorOf(Path("missing.png")), "(opened)");
}

// A picture that comes through a pipe has no name: its content alone tells the format, and what
// goes out is the PNG file a save would write.
TEST_F(PictureFilesTest, PicturesWithoutANameAreToldByTheirContent)
{
    const QImage picture = RandomPicture(9, 7, true, 4);
    WorkProgress progress;
    for (const char* format : {"png", "bmp", "ppm", "jpg"}) {
        const QByteArray content = Encoded(picture, format);
        // Both sides start from the same bytes, so it does not matter that PPM drops the alpha or
        // that JPEG changes the colours.
        EXPECT_EQ(DecodePicture(content, progress), LoadPicture(Write(QStringLiteral("named.") + format, content)))
            << format;
    }
    test::CollectingSink sink;
    WritePngFile(picture, sink, progress);
    const QByteArray& png = sink.bytes;
    SavePicture(picture, Path("saved.png"));
    QFile saved(Path("saved.png"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Compared byte for byte, so the sink and the file must get the same compressed stream, not
    // merely the same pixels.
    EXPECT_EQ(png, saved.readAll());
    EXPECT_TRUE(SamePixels(picture, DecodePicture(png, progress)));
    try {
        DecodePicture("just some text\n", progress);
        ADD_FAILURE() << "text taken for a picture";
    } catch (const PictureError& error) {
        EXPECT_STREQ(error.what(), "Unknown picture format");
    }
}

TEST_F(PictureFilesTest, CorruptOrMisnamedFilesReportTheReadersError)
{
    const QByteArray png = Encoded(RandomPicture(8, 8, false, 2), "png");
    QByteArray damaged = png;
    // XOR with a mask that is not zero changes the byte whatever its value, so the file is sure to
    // be damaged.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x55);
    const QByteArray jpeg = Encoded(RandomPicture(8, 8, false, 2), "jpeg");
    for (const auto& [name, content] :
         {std::pair<const char*, QByteArray>{"damaged.png", damaged},
          {"cut.png", png.left(png.size() - 30)},
          {"jpeg.png", jpeg},
          {"garbage.jpg", QByteArray(300, 'x')},
          {"empty.tif", QByteArray()}}) {
        // The wording belongs to the individual readers, so the test asks only for a PictureError
        // with some text. Any other exception would pass through ErrorOf and fail the test.
        const std::string error = ErrorOf(Write(QString::fromUtf8(name), content));
        EXPECT_NE(error, "(opened)") << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

struct RoundTripCase {
    const char* fileName;
    bool alpha;
};

class RoundTripTest : public test::PictureFolder,
                      public ::testing::WithParamInterface<RoundTripCase> {};

// Odd sizes, so that BMP rows need padding; every bit of every pixel comes back.
TEST_P(RoundTripTest, KeepsEveryBit)
{
    const RoundTripCase& c = GetParam();
    // In a 24-bit BMP a row of 37 pixels takes 111 bytes and is padded to 112; a reader or writer
    // that forgot this would shift each following row.
    const QImage picture = RandomPicture(37, 23, c.alpha, 17);
    SavePicture(picture, Path(QString::fromUtf8(c.fileName)));
    const QImage opened = LoadPicture(Path(QString::fromUtf8(c.fileName)));
    // An opaque picture must come back as RGB32, not as ARGB32 with every alpha at 255.
    EXPECT_EQ(opened.format(), picture.format());
    EXPECT_TRUE(SamePixels(picture, opened));

    // Qt's own readers (libpng for PNG) read the same pixels, alpha included.
    const QImage byQt(Path(QString::fromUtf8(c.fileName)));
    EXPECT_EQ(byQt.hasAlphaChannel(), c.alpha);
    EXPECT_TRUE(SamePixels(picture, byQt.convertToFormat(picture.format())));
}

INSTANTIATE_TEST_SUITE_P(PngAndBmp, RoundTripTest,
                         ::testing::Values(RoundTripCase{"a.png", false},
                                           RoundTripCase{"a.png", true},
                                           RoundTripCase{"a.BMP", false},
                                           RoundTripCase{"a.bmp", true},
                                           RoundTripCase{"a.Png", true}),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) {
                             // The same file name can occur with and without alpha, as "a.png"
                             // does, so the suffix is needed to keep the test names unique.
                             return test::CaseName(std::string(info.param.fileName) +
                                                   (info.param.alpha ? "_alpha" : "_opaque"));
                         });

TEST_F(PictureFilesTest, SavedPngDecodesWithLibspng)
{
    for (const bool alpha : {false, true}) {
        const QImage picture = RandomPicture(29, 31, alpha, 8);
        SavePicture(picture, Path("oracle.png"));
        QFile file(Path("oracle.png"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();

        // The context is freed even when an ASSERT below leaves the test early. libspng reads from
        // the caller's buffer without copying it, so content has to stay alive until decoding is
        // done.
        const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(0),
                                                                      spng_ctx_free);
        ASSERT_EQ(spng_set_png_buffer(ctx.get(), content.constData(), content.size()), 0);
        std::vector<unsigned char> rgba(29 * 31 * 4);
        // RGBA8 output has alpha 255 for a PNG without alpha, which matches what pixel() returns
        // for RGB32, so one comparison serves both cases.
        ASSERT_EQ(spng_decode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_RGBA8, 0), 0);
        for (int y = 0; y < 31; ++y)
            for (int x = 0; x < 29; ++x) {
                // Rows are packed without padding: pixel (2, 1) starts at byte 4 * (29 + 2) = 124.
                const unsigned char* p = rgba.data() + 4 * (y * 29 + x);
                const QRgb decoded = qRgba(p[0], p[1], p[2], p[3]);
                ASSERT_EQ(decoded, picture.pixel(x, y)) << x << ", " << y;
            }
    }
}

TEST_F(PictureFilesTest, SavingRefusesOtherExtensionsAndReportsWriteFailures)
{
    const QImage picture = RandomPicture(4, 4, false, 3);
    // Loading reads a name without extension by its content, but a save has no content to go by,
    // so "a" is refused. ".png" counts as a hidden file's name, not as an extension.
    for (const char* name : {"a.jpg", "a", ".png"}) {
        try {
            SavePicture(picture, Path(QString::fromUtf8(name)));
            ADD_FAILURE() << name << " was saved";
        } catch (const PictureError& error) {
            EXPECT_STREQ(error.what(), "Unknown picture extension");
        }
        // A refused save must not leave even an empty file behind.
        EXPECT_FALSE(QFile::exists(Path(QString::fromUtf8(name))));
    }
    EXPECT_THROW(SavePicture(picture, Path("no/such/folder/a.png")), PictureError);
    EXPECT_THROW(SavePicture(QImage(), Path("empty.png")), PictureError);
}

// Noise does not compress, so 4,800 x 4,700 RGB pixels make a file just over 64 MiB.
TEST_F(PictureFilesTest, PngOver64MiBThatTheProgramSavedOpensAgain)
{
    const QImage picture = RandomPicture(4800, 4700, false, 11);
    SavePicture(picture, Path("large.png"));
    // 4,800 x 4,700 x 3 is 67,680,000 bytes, against 67,108,864 for 64 MiB. This check guards the
    // premise: a smaller file would let the test pass without reaching the limit it is about.
    ASSERT_GT(QFileInfo(Path("large.png")).size(), std::int64_t{64} << 20);

    const QImage opened = LoadPicture(Path("large.png"));
    ASSERT_EQ(opened.size(), picture.size());
    ASSERT_EQ(opened.format(), picture.format());
    // Whole rows of 19,200 bytes are compared in place of 22.56 million single pixels. This
    // includes the unused fourth byte of RGB32, which RandomPicture sets to 0xFF and the loader
    // must set as well.
    for (int y = 0; y < picture.height(); ++y)
        ASSERT_EQ(std::memcmp(opened.constScanLine(y), picture.constScanLine(y),
                              static_cast<std::size_t>(picture.width()) * 4),
                  0)
            << "row " << y;
}

// The saving counterpart of ErrorOf: gives the message of a PictureError, or "(saved)" if there
// was none, so that one comparison covers both the failure and its text.
std::string SaveError(const QImage& picture, const QString& path)
{
    try {
        SavePicture(picture, path);
    } catch (const PictureError& error) {
        return error.what();
    }
    return "(saved)";
}

// The kernel cuts the write short at the file size limit and refuses the rest, as a full disk
// does; the picture that was there before stays whole. A small picture (a few KB, less than one
// buffer of a buffered writer) is the case where a failed flush used to go unnoticed.
TEST_F(PictureFilesTest, SaveCutShortLeavesTheOldFileAsItWas)
{
    for (const char* name : {"old.png", "old.bmp"}) {
        const QString path = Path(QString::fromUtf8(name));
        SavePicture(RandomPicture(8, 8, false, 1), path);
        const QByteArray old = test::FileContent(path);
        {
            // The limit lasts only for this block, so it does not affect the first save of the
            // next turn. The new picture holds 40 x 40 x 4 = 6,400 bytes of noise and cannot fit
            // into 4,096.
            const test::FileSizeLimit limit(4096);
            EXPECT_EQ(SaveError(RandomPicture(40, 40, true, 2), path),
                      "Cannot save " + path.toStdString() + ": " + std::strerror(EFBIG));
        }
        EXPECT_EQ(test::FileContent(path), old) << name;
    }
    // The two old files must be the only entries left; a partly written temporary file would show
    // up here.
    EXPECT_EQ(test::OtherEntries(Path({}), {"old.png", "old.bmp"}), QStringList());
}

// A picture is written while it is made, a PNG compressed on two threads: a disk that fills up
// after the first megabytes, or a cancel halfway, stops the work there and leaves the old file
// whole.
TEST_F(PictureFilesTest, SaveStoppedMidwayLeavesTheOldFileAsItWas)
{
    const ScopedPictureWorkThreads twoThreads(2);
    const QImage picture = RandomPicture(1200, 1000, false, 3); // several bands, 3.6 MB of noise
    for (const char* name : {"old.png", "old.bmp"}) {
        const QString path = Path(QString::fromUtf8(name));
        SavePicture(RandomPicture(8, 8, false, 1), path);
        const QByteArray old = test::FileContent(path);
        {
            // 3 << 19 is 1,572,864 bytes, less than half of the 3.6 MB, so the write fails while
            // later bands are still to come.
            const test::FileSizeLimit limit(std::size_t{3} << 19);
            EXPECT_EQ(SaveError(picture, path), "Cannot save " + path.toStdString() + ": " + std::strerror(EFBIG));
        }
        EXPECT_EQ(test::FileContent(path), old) << name;

        WorkProgress progress;
        // The listener gets the progress as const, so it cancels through the captured object.
        // Cancelling past one half, not at the start, makes sure that work is already under way.
        progress.SetStepListener([&](const WorkProgress& p) {
            if (p.Fraction() > 0.5)
                progress.Cancel();
        });
        // A cancel is told apart from a failure by its type: WorkCancelled, not a PictureError
        // about saving.
        EXPECT_THROW(SavePicture(picture, path, progress), WorkCancelled);
        EXPECT_EQ(test::FileContent(path), old) << name;
    }
    EXPECT_EQ(test::OtherEntries(Path({}), {"old.png", "old.bmp"}), QStringList());
}

TEST(PictureFilesOnAFullDiskTest, SaveLeavesTheOldFileAsItWas)
{
    const test::SmallTmpfs disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString names[] = {QStringLiteral("photo.png"), QStringLiteral("photo.bmp")};
    QByteArray old[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i) {
        SavePicture(RandomPicture(40, 40, false, 1), disk.Path(names[i]));
        old[i] = test::FileContent(disk.Path(names[i]));
    }
    // The disk is filled only now, since the old pictures need room to be saved first.
    disk.FillUp();
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const QString path = disk.Path(names[i]);
        EXPECT_EQ(SaveError(RandomPicture(50, 50, false, 2), path),
                  "Cannot save " + path.toStdString() + ": " + std::strerror(ENOSPC));
        EXPECT_EQ(test::FileContent(path), old[i]) << names[i].toStdString();
    }
    EXPECT_EQ(test::OtherEntries(disk.Path({}), {"photo.png", "photo.bmp", "filler"}), QStringList());
}

TEST_F(PictureFilesTest, SavingReplacesAnExistingFileWhole)
{
    // The old file is 65,536 bytes of no picture format, far longer than a 3 x 3 PNG, so the save
    // can rely on nothing in it.
    const QString path = Write("old.png", QByteArray(1 << 16, 'o'));
    const QImage picture = RandomPicture(3, 3, true, 6);
    SavePicture(picture, path);
    EXPECT_TRUE(SamePixels(picture, LoadPicture(path)));
}

} // namespace
} // namespace velmoran
