/*
 * Checks that the fallback key phrase comes back as the settings file holds it, or as a built-in
 * default when the file or the key is missing. Each case gets its own temporary configuration
 * folder, named in XDG_CONFIG_HOME before the phrase is read, so the user's real settings stay out
 * of play.
 */
#include "fallback_key_phrase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace velmoran {
namespace {

struct PhraseCase {
    const char* name;
    const char* file; // the settings file's text; nullptr: no file
    const char* phrase;
};

class FallbackKeyPhraseTest : public ::testing::TestWithParam<PhraseCase> {};

// The phrase is read from the per-user settings file, as written, whatever it holds.
TEST_P(FallbackKeyPhraseTest, IsTheTextTheUserWrote)
{
    const PhraseCase& c = GetParam();
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    if (c.file) {
        ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("Velmoran")));
        // Leaving this block closes the file, so its text is written out before the phrase is
        // read.
        QFile file(config.filePath(QStringLiteral("Velmoran/Velmoran.conf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.file);
    }
    EXPECT_EQ(ReadFallbackKeyPhrase(), c.phrase);
}

// QSettings would split an unquoted value at its commas into a list, so the comma cases demand the
// raw text with its inner spacing. Quotes around a value are dropped, and a like-named key in
// another group does not count.
INSTANTIATE_TEST_SUITE_P(
    SettingsFiles, FallbackKeyPhraseTest,
    ::testing::Values(PhraseCase{"NoFile", nullptr, "hobnail"},
                      PhraseCase{"NoKey", "[Steganography]\nOther=1\n", "hobnail"},
                      PhraseCase{"Plain", "[Steganography]\nFallbackKeyPhrase=pebble\n", "pebble"},
                      PhraseCase{"Quoted", "[Steganography]\nFallbackKeyPhrase=\"a, b\"\n", "a, b"},
                      PhraseCase{"CommasUnquoted", "[Steganography]\nFallbackKeyPhrase=hobnail,  salt , x\n",
                                 "hobnail,  salt , x"},
                      PhraseCase{"CommasInAnotherGroupFirst",
                                 "[Other]\nFallbackKeyPhrase=wrong\n[Steganography]\n# note\nFallbackKeyPhrase = a,b\n",
                                 "a,b"}),
    [](const ::testing::TestParamInfo<PhraseCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmoran
