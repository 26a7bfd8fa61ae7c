// No heap block freed on the way through the password, the state files, text encryption or a
// hidden message may still hold the common phrase, a code string or a secret text.

#include "freed_memory_probe.h"
#include "noise_picture.h"

#include "file_path.h"
#include "cue_key_block.h"
#include "state_rules.h"
#include "message_hiding.h"
#include "message_search.h"
#include "state_file.h"
#include "text_cipher.h"

#include "cue_text.h"
#include "rijndael.h"
#include "secret_string.h"
#include "state_list.h"
#include "state_text.h"
#include "text_encryption.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <array>

namespace velmoran {
namespace {

using testing::FreedMemoryProbe;

// Long enough that no string keeps it inside its own object; a literal, so the test's own copy
// is never on the heap.
constexpr std::string_view kSecret = "planted-secret-7f3Kq9-that-must-not-outlive-its-use";

SecretString StateHoldingTheSecret()
{
    SecretString text("[PasswordState]\r\n_FeelFine=1\r\n_Temperature=21\r\n_HowMany=0\r\nCommonPhrase=");
    text += kSecret;
    text += "\r\n[Misc]\r\nProgramCaption=Velmoran\r\n[PasswordCodes]\r\nFeelFine=";
    text += kSecret;
    text += "\r\n";
    return text;
}

SecretString TextHoldingTheSecret()
{
    SecretString text("Meet me at ");
    text += kSecret;
    text += " when the bells ring.";
    return text;
}

// The probe itself: a plain string's buffer is freed with the secret in it, a SecretString's is not.
TEST(FreedMemory, TheProbeSeesAPlainStringAndNotASecretOne)
{
    {
        FreedMemoryProbe probe(kSecret);
        { const std::string plain(kSecret); }
        EXPECT_GT(probe.Sightings(), 0);
    }
    FreedMemoryProbe probe(kSecret);
    {
        SecretString secret(kSecret);
        secret += secret; // grows, so a first buffer is freed on the way
    }
    EXPECT_EQ(probe.Sightings(), 0);
}

TEST(FreedMemory, PasswordAndStateCaptureLeaveNoCopy)
{
    FreedMemoryProbe probe(kSecret);
    {
        StateList state;
        state.SetText(StateHoldingTheSecret());
        const AppliedState applied = ApplyState(state, FreshCueSettings(LocalNow()), '.', ',');
        std::array<std::uint8_t, kKeyBlockBytes> key{};
        KeyBlockOfCues(applied.cues, state, '/', key);
        CaptureState(state, applied.cues, '.');
        const SecretString shown = state.Text();
        state = DefaultState(applied.cues);
    }
    EXPECT_EQ(probe.Sightings(), 0);
}

TEST(FreedMemory, SavingAndLoadingAStateLeaveNoCopy)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("state.txt"));
    FreedMemoryProbe probe(kSecret);
    {
        StateList state;
        state.SetText(StateHoldingTheSecret());
        ASSERT_FALSE(WriteStateFile(path, state.Text()).has_value());
        const StateFileRead read = ReadStateFile(LocalPath(path));
        ASSERT_TRUE(read.error.isEmpty());
        StateList loaded;
        loaded.SetText(read.bytes);
        EXPECT_EQ(loaded.Lookup(kCommonPhraseKey), kSecret);
        // As the window and velmoran-cli load it: taken, and checked for what would change its password.
        const LoadedStateText taken = LoadStateText(read.bytes, '.', ',');
        EXPECT_EQ(taken.state.Lookup(kCommonPhraseKey), kSecret);
    }
    EXPECT_EQ(probe.Sightings(), 0);
}

TEST(FreedMemory, EncryptingAndDecryptingLeaveNoCopy)
{
    FreedMemoryProbe probe(kSecret);
    {
        std::array<std::uint8_t, kKeyBlockBytes> key{};
        key.fill(0x5A);
        TRijndael cipher;
        cipher.Init(key.data(), kTextKeyBits);
        SystemRandomFilling filling;
        const std::string encrypted = EncryptToText(cipher, TextHoldingTheSecret(), filling);
        const DecryptedText decrypted = DecryptFromText(cipher, encrypted);
        EXPECT_EQ(decrypted.text, TextHoldingTheSecret());
    }
    EXPECT_EQ(probe.Sightings(), 0);
}

TEST(FreedMemory, EncryptTextAndDecryptTextLeaveNoCopyWithAnyMethod)
{
    FreedMemoryProbe probe(kSecret);
    for (const TextMethod method : {TextMethod::Rijndael, TextMethod::Twofish, TextMethod::Serpent}) {
        std::array<std::uint8_t, kKeyBlockBytes> key{};
        key.fill(0x5A);
        const TextEncryption encrypted = EncryptText(method, key, TextHoldingTheSecret());
        const TextDecryption decryption = DecryptText(method, key, encrypted.lines);
        EXPECT_EQ(decryption.decrypted.text, TextHoldingTheSecret());
    }
    EXPECT_EQ(probe.Sightings(), 0);
}

TEST(FreedMemory, HidingAndFindingLeaveNoCopy)
{
    const QImage picture = NoisePicture(120, 90, 11);
    StegoKeyBlock key{};
    key.fill(0x33);
    FreedMemoryProbe probe(kSecret);
    {
        const HideOutcome hidden =
            HideMessage(picture, TextHoldingTheSecret(), MessageKind::Plaintext, StegoMethod::RandomX,
                        BitChange::Flip, key, '.');
        ASSERT_TRUE(hidden.picture.has_value());
        const std::optional<FoundMessage> found = SearchForMessage(*hidden.picture, key);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->message.bytes.size(), TextHoldingTheSecret().size());
    }
    EXPECT_EQ(probe.Sightings(), 0);
}

} // namespace
} // namespace velmoran
