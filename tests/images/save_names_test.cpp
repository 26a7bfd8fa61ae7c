/*
 * Checks how the name chosen for a picture becomes the name it is saved under, and the message
 * that explains a change. Each table row goes through both DecideSaveName and IsSavedPictureName,
 * which must agree on whether the name is kept. The last test covers the name offered for a covert
 * save.
 */
#include "case_name.h"
#include "save_names.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

struct SaveNameCase {
    const char* chosen;
    const char* saved;
    const char* extensionInMessage; // nullptr: no message
};

class SaveNameTest : public ::testing::TestWithParam<SaveNameCase> {};

TEST_P(SaveNameTest, KeepsPngAndBmpAndRenamesEverythingElse)
{
    const SaveNameCase& c = GetParam();
    const SaveNameDecision decision = DecideSaveName(QString::fromUtf8(c.chosen));
    EXPECT_EQ(decision.fileName, QString::fromUtf8(c.saved));
    EXPECT_EQ(IsSavedPictureName(QString::fromUtf8(c.chosen)), c.extensionInMessage == nullptr);
    // Returning here keeps the null pointer out of the message text put together below.
    if (c.extensionInMessage == nullptr) {
        EXPECT_TRUE(decision.message.isEmpty());
        return;
    }
    const QString expected = QStringLiteral("Filename: \r\n") + QString::fromUtf8(c.chosen) +
                             QStringLiteral("\r\nwill be saved in PNG format as:\r\n") +
                             QString::fromUtf8(c.saved) + QStringLiteral("\r\nbecause ") +
                             QString::fromUtf8(c.extensionInMessage) +
                             QStringLiteral(" format is not supported.");
    EXPECT_EQ(decision.message, expected);
}

// The last extension is the one replaced: archive.tar.gz becomes archive.tar.png. A dot at the
// start of the file name or inside a folder name begins no extension, so .png is appended. The
// message quotes .TIFF in lower case, while a kept name such as photo.PNG retains its capitals.
INSTANTIATE_TEST_SUITE_P(
    ExtensionRule, SaveNameTest,
    ::testing::Values(SaveNameCase{"/home/ann/photo.jpg", "/home/ann/photo.png", ".jpg"},
                      SaveNameCase{"/home/ann/photo.PNG", "/home/ann/photo.PNG", nullptr},
                      SaveNameCase{"/home/ann/photo.Bmp", "/home/ann/photo.Bmp", nullptr},
                      SaveNameCase{"/home/ann/photo", "/home/ann/photo.png", ""},
                      SaveNameCase{"/home/ann/archive.tar.gz", "/home/ann/archive.tar.png", ".gz"},
                      SaveNameCase{"/home/ann/.hidden", "/home/ann/.hidden.png", ""},
                      SaveNameCase{"/home/ann.b/photo", "/home/ann.b/photo.png", ""},
                      SaveNameCase{"/home/ann/Photo.TIFF", "/home/ann/Photo.png", ".tiff"}),
    [](const ::testing::TestParamInfo<SaveNameCase>& info) { return test::CaseName(info.param.chosen); });

TEST(CovertSavePresetTest, AppendsToTheOpenedFileName)
{
    // Unlike DecideSaveName, the preset leaves the old extension in the name and adds its own
    // after it.
    EXPECT_EQ(CovertSavePreset(QStringLiteral("/home/ann/cat.png")),
              QStringLiteral("/home/ann/cat.png.7.png"));
}

} // namespace
} // namespace velmoran
