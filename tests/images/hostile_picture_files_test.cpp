#include "file_path.h"
#include "picture_error.h"
#include "picture_files.h"
#include "picture_fixtures.h"
#include "picture_limits.h"
#include "regular_file.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace velmoran {
namespace {

using test::ErrorOf;

void PutBigEndian32(QByteArray& bytes, qsizetype at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

void PutLittleEndian32(QByteArray& bytes, qsizetype at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

QByteArray PngHeader(std::uint32_t width, std::uint32_t height)
{
    QByteArray png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    png.append(QByteArray(8, '\0'));
    PutBigEndian32(png, 16, width);
    PutBigEndian32(png, 20, height);
    png.append(QByteArray("\x08\x02\0\0\0\0\0\0\0", 9)); // RGB, 8 bits; CRC left 0
    return png;
}

std::uint32_t Crc32(const QByteArray& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// One chunk with its length and a correct checksum.
QByteArray Chunk(const char* type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    PutBigEndian32(chunk, 0, static_cast<std::uint32_t>(data.size()));
    chunk.append(type, 4).append(data);
    const qsizetype crcAt = chunk.size();
    chunk.append(QByteArray(4, '\0'));
    PutBigEndian32(chunk, crcAt, Crc32(chunk.mid(4, 4 + data.size())));
    return chunk;
}

QByteArray ZlibStream(const QByteArray& data) { return qCompress(data, 9).mid(4); }

// Four rows of four grey-blue RGB pixels, each row after its filter byte 0 ("none").
QByteArray FourRows() { return QByteArray("\0\x40\x50\x60\x40\x50\x60\x40\x50\x60\x40\x50\x60", 13).repeated(4); }

// A sound 4 x 4 RGB file from its parts, so a case can leave one out or change one.
struct PngParts {
    QByteArray header = Chunk("IHDR", QByteArray("\0\0\0\x04\0\0\0\x04\x08\x02\0\0\0", 13));
    QByteArray extra;
    QByteArray imageData = Chunk("IDAT", ZlibStream(FourRows()));
    QByteArray end = Chunk("IEND", {});

    QByteArray File() const
    {
        return QByteArray("\x89PNG\r\n\x1A\n", 8) + header + extra + imageData + end;
    }
};

struct DamagedPngCase {
    const char* name;
    QByteArray (*make)();
    const char* error;
};

const DamagedPngCase kDamagedPngs[] = {
    {"Sound", [] { return PngParts().File(); }, "(opened)"},
    {"HeaderChecksumWrong",
     [] {
         PngParts png;
         png.header[png.header.size() - 1] = static_cast<char>(png.header.back() ^ 1);
         return png.File();
     },
     "PNG: the file is damaged (checksum error in a chunk)"},
    {"NoImageData",
     [] {
         PngParts png;
         png.imageData.clear();
         return png.File();
     },
     "PNG: the file has no image data"},
    // 65 MiB of zeros packed into about 65 KB of compressed text.
    {"TextUnpacksBeyondTheLimit",
     [] {
         PngParts png;
         png.extra = Chunk("zTXt", QByteArray("Comment\0\0", 9) + ZlibStream(QByteArray(65 << 20, '\0')));
         return png.File();
     },
     "PNG: the file has a text or other extra chunk larger than 64 MiB"},
    {"ImageDataEndsEarly",
     [] {
         PngParts png;
         png.imageData = Chunk("IDAT", ZlibStream(FourRows()).left(8));
         return png.File();
     },
     "PNG: the file is damaged (its image data ends early)"},
    // Read as a stream, the file ends where the decoder waits for the rest of the image data.
    {"FileEndsWithinTheImageData",
     [] {
         PngParts png;
         png.imageData = Chunk("IDAT", ZlibStream(FourRows()).left(8));
         png.end.clear();
         return png.File();
     },
     "PNG: end of stream"},
    {"ImageDataNotDeflate",
     [] {
         PngParts png;
         png.imageData = Chunk("IDAT", QByteArray("\x78\x9C\xFF\xFF\xFF\xFF\xFF\xFF", 8));
         return png.File();
     },
     "PNG: the file is damaged (its image data cannot be unpacked)"},
};

class DamagedPngTest : public test::PictureFolder,
                       public ::testing::WithParamInterface<DamagedPngCase> {};

// The reason names the fault, not a state the decoder was left in.
TEST_P(DamagedPngTest, RefusalNamesTheFault)
{
    EXPECT_EQ(ErrorOf(Write("damaged.png", GetParam().make())), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Faults, DamagedPngTest, ::testing::ValuesIn(kDamagedPngs),
                         [](const auto& info) { return std::string(info.param.name); });

class HostilePictureFilesTest : public test::PictureFolder {
protected:
    QByteArray SavedBmp(bool alpha)
    {
        SavePicture(test::RandomPicture(10, 10, alpha, 5), Path("source.bmp"));
        QFile file(Path("source.bmp"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // A 32 x 32 BMP of 8 bits per pixel, run-length compressed as data; colour 0 is 0x102030,
    // colour 7 white.
    static QByteArray RunLengthBmp(const QByteArray& data)
    {
        QImage indexed(32, 32, QImage::Format_Indexed8);
        QList<QRgb> colours(256, 0xFF808080u); // 256 colours: Qt writes 8 bits per pixel
        colours[0] = 0xFF102030u;
        colours[7] = 0xFFFFFFFFu;
        indexed.setColorTable(colours);
        indexed.fill(0);
        QByteArray bmp = test::QtEncoded(indexed, "bmp");
        const qsizetype pixelOffset =
            static_cast<unsigned char>(bmp[10]) | (static_cast<unsigned char>(bmp[11]) << 8);
        bmp.truncate(pixelOffset);
        PutLittleEndian32(bmp, 30, 1); // RLE8
        PutLittleEndian32(bmp, 34, static_cast<std::uint32_t>(data.size()));
        bmp.append(data);
        PutLittleEndian32(bmp, 2, static_cast<std::uint32_t>(bmp.size()));
        return bmp;
    }
};

// 44 bytes whose text chunk claims 2 GB: refused before anything reserves that.
TEST_F(HostilePictureFilesTest, PngChunkLongerThanTheFileIsRefused)
{
    QByteArray png = PngHeader(1, 1);
    png.append(QByteArray("\x80\0\0\0tEXtabc", 11));
    ASSERT_EQ(png.size(), 44);
    EXPECT_EQ(ErrorOf(Write("bomb.png", png)),
              "Damaged PNG file: a chunk claims 2147483648 bytes, more than the file holds");
}

TEST_F(HostilePictureFilesTest, AbsurdSizesAreRefusedBeforeDecoding)
{
    QByteArray png = PngHeader(100000, 100000);
    png.append(QByteArray("\0\0\0\0IEND\xAE\x42\x60\x82", 12));
    EXPECT_EQ(ErrorOf(Write("huge.png", png)), "Picture too large: 100000 x 100000 pixels");

    QByteArray bmp = SavedBmp(false);
    PutLittleEndian32(bmp, 18, 60000);
    PutLittleEndian32(bmp, 22, 60000);
    EXPECT_EQ(ErrorOf(Write("huge.bmp", bmp)), "Picture too large: 60000 x 60000 pixels");

    // A JPEG whose frame header claims 60000 x 60000.
    QByteArray jpeg = test::QtEncoded(test::RandomPicture(16, 16, false, 1), "jpeg");
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(frame, 0);
    jpeg[frame + 5] = jpeg[frame + 7] = static_cast<char>(0xEA);
    jpeg[frame + 6] = jpeg[frame + 8] = static_cast<char>(0x60);
    EXPECT_EQ(ErrorOf(Write("huge.jpg", jpeg)), "Picture too large: 60000 x 60000 pixels");
}

TEST_F(HostilePictureFilesTest, BmpWhosePixelsLieOutsideTheFileIsRefused)
{
    for (const bool alpha : {false, true}) {
        const QByteArray bmp = SavedBmp(alpha);
        EXPECT_EQ(ErrorOf(Write("cut.bmp", bmp.left(bmp.size() - 1))),
                  "Damaged BMP file: the file ends before its last row of pixels");
        QByteArray pastEnd = bmp;
        PutLittleEndian32(pastEnd, 10, static_cast<std::uint32_t>(bmp.size() + 100));
        EXPECT_EQ(ErrorOf(Write("offset.bmp", pastEnd)),
                  "Damaged BMP file: its pixel data lies outside the file");
        EXPECT_EQ(ErrorOf(Write("header.bmp", bmp.left(20))),
                  "Damaged BMP file: its header is cut off");
    }

    // Run-length compressed: the declared data size must fit in the file too.
    QByteArray rle = RunLengthBmp(QByteArray("\x04\x07\0\1", 4));
    PutLittleEndian32(rle, 34, 4000);
    EXPECT_EQ(ErrorOf(Write("rle.bmp", rle)),
              "Damaged BMP file: the file ends before its compressed pixel data");
}

// Four pixels of colour 7 in the bottom row, then "end of bitmap": every other pixel is left
// to the reader. (Under AddressSanitizer fresh heap memory is never zero, so leftovers show.)
TEST_F(HostilePictureFilesTest, PixelsARunLengthBmpSkipsGetColourZero)
{
    const QByteArray bmp = RunLengthBmp(QByteArray("\x04\x07\0\1", 4));
    const QImage opened = LoadPicture(Write("early-end.bmp", bmp));
    ASSERT_EQ(opened.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(opened.pixel(x, y), y == 31 && x < 4 ? 0xFFFFFFFFu : 0xFF102030u)
                << x << ", " << y;
}

// A file is read as it stood when opened, the size its structure was checked for: bytes added
// later are not read, and a file cut short meanwhile is refused, not taken for a whole one.
TEST_F(HostilePictureFilesTest, AFileIsReadAsItStoodWhenOpened)
{
    const QString grown = Write("grown.png", QByteArray(1000, 'a'));
    RegularFile grownFile(LocalPath(grown));
    QFile more(grown);
    ASSERT_TRUE(more.open(QIODevice::Append));
    more.write(QByteArray(1000, 'b'));
    more.close();
    std::vector<char> buffer(4000);
    EXPECT_EQ(grownFile.ReadAt(0, buffer), 1000u);
    EXPECT_EQ(grownFile.ReadAt(1000, buffer), 0u);

    const QString cut = Write("cut.png", QByteArray(1000, 'a'));
    RegularFile cutFile(LocalPath(cut));
    ASSERT_TRUE(QFile::resize(cut, 500));
    try {
        (void)cutFile.ReadAt(0, buffer);
        ADD_FAILURE() << "a file cut short was read";
    } catch (const PictureError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot read " + cut.toStdString() + ": the file changed while it was read");
        EXPECT_EQ(error.FileFault(), "cannot be read: the file changed while it was read");
    }
}

TEST_F(HostilePictureFilesTest, OnlyRegularFilesAreRead)
{
    ASSERT_EQ(::mkfifo(Path("pipe.png").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(Path("folder.jpg")));
    for (const char* name : {"pipe.png", "folder.jpg"})
        EXPECT_EQ(ErrorOf(Path(name)), "Not a regular file: " + Path(name).toStdString());
}

// A fault about a file is told twice: as the window shows it, and in words that follow the
// file's name; a fault of the content names no file.
TEST_F(HostilePictureFilesTest, FaultsOfAFileFollowItsName)
{
    ASSERT_EQ(::mkfifo(Path("pipe.png").toLocal8Bit().constData(), 0600), 0);
    QFile large(Path("large.png"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(kMaxPictureFileBytes + 1)); // sparse
    large.close();
    const std::string missing = Path("missing.png").toStdString();
    const std::string unsaved = Path("no folder/out.png").toStdString();
    struct Case {
        std::function<void()> work;
        std::string message;
        std::string file_fault;
    } const cases[] = {
        {[&] { LoadPicture(Path("missing.png")); }, "Cannot open " + missing + ": " + std::strerror(ENOENT),
         std::strerror(ENOENT)},
        {[&] { LoadPicture(Path("pipe.png")); }, "Not a regular file: " + Path("pipe.png").toStdString(),
         "not a regular file"},
        {[&] { LoadPicture(Path("large.png")); }, "Picture file too large: " + Path("large.png").toStdString(),
         "picture file too large"},
        {[&] { SavePicture(test::RandomPicture(4, 4, false, 1), Path("no folder/out.png")); },
         "Cannot save " + unsaved + ": " + std::strerror(ENOENT),
         std::string("cannot be saved: ") + std::strerror(ENOENT)},
        {[&] { LoadPicture(Write("notes.png", "just some text\n")); }, "Not a PNG file", ""},
    };
    for (const Case& c : cases) {
        try {
            c.work();
            ADD_FAILURE() << "no error: " << c.message;
        } catch (const PictureError& error) {
            EXPECT_EQ(error.what(), c.message);
            EXPECT_EQ(error.FileFault(), c.file_fault) << c.message;
        }
    }
}

// Qt's readers refuse more than 128 MiB by default; this one needs 134.6 MB.
TEST_F(HostilePictureFilesTest, PictureAboveQtsDefaultLimitOpens)
{
    QImage large(5800, 5800, QImage::Format_RGB32);
    large.fill(0xFF336699u);
    const QImage opened = LoadPicture(Write("large.jpg", test::QtEncoded(large, "jpeg")));
    EXPECT_EQ(opened.size(), large.size());
}

} // namespace
} // namespace velmoran
