// The window's jobs on the picture it shows: each begins its own stage, keeps what it gives, and
// leaves the picture it was handed as it was.

#include "picture_jobs.h"

#include "encrypted_message.h"
#include "picture_detectability.h"
#include "picture_stage.h"

#include "base64.h"
#include "noisy_picture.h"
#include "picture_files.h"
#include "stego_messages.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <random>
#include <string>
#include <vector>

namespace velmoran {
namespace {

// The stages that work told its progress of, in order.
struct StageLog {
    WorkProgress progress;
    std::vector<int> stages;

    StageLog()
    {
        progress.SetStageListener([this](int stage) { stages.push_back(stage); });
    }
};

std::vector<int> Stages(std::initializer_list<PictureStage> stages)
{
    std::vector<int> numbers;
    for (const PictureStage stage : stages)
        numbers.push_back(static_cast<int>(stage));
    return numbers;
}

struct TakenMessageCase {
    const char* name;
    bool encrypted;
    std::string text;
    std::string bytes; // what is hidden
    std::uint8_t kind;
};

// An open text is hidden as it is; an encrypted text's Base64 is decoded, what is not Base64
// skipped, as the page may hold line breaks and stray characters.
TEST(MessageHidingJobTest, TakesTheOpenTextAsItIsAndDecodesAnEncryptedOne)
{
    const std::string base64 = EncodeBase64("sixteen bytes!!!");
    const TakenMessageCase cases[] = {
        {"open text", false, "plain words", "plain words", MessageKind::Plaintext},
        {"open text that looks like Base64", false, base64, base64, MessageKind::Plaintext},
        {"encrypted text", true, base64, "sixteen bytes!!!", MessageKind::Encrypted},
        {"encrypted text in lines, with a stray character", true,
         base64.substr(0, 8) + "\r\n*" + base64.substr(8), "sixteen bytes!!!", MessageKind::Encrypted},
    };
    for (const TakenMessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        MessageHidingJob job;
        job.TakeMessage(SecretString(c.text), c.encrypted);
        EXPECT_EQ(job.message.View(), c.bytes);
        EXPECT_EQ(job.kind, c.kind);
    }
}

// "Insert" then "Extract": the copy holds the message the search finds, with its estimate, and
// the picture the job was handed is unchanged and let go of.
TEST(MessageHidingJobTest, HidesInACopyThatTheSearchJobFindsItIn)
{
    const QImage original = NoisyPicture(48, 32);
    MessageHidingJob hiding;
    hiding.picture = original;
    hiding.TakeMessage(SecretString(std::string_view("under the oak")), false);
    hiding.method = StegoMethod::RandomX;
    hiding.change = BitChange::PlusMinusOne;
    hiding.key = KeyOf("hobnail");
    hiding.decimal_separator = ',';
    StageLog hide_log;
    hiding.Run(hide_log.progress);

    ASSERT_TRUE(hiding.outcome.picture) << hiding.outcome.report;
    EXPECT_EQ(hiding.outcome.report.rfind("Message has been succesfully inserted.\r\nMessage occupies ", 0), 0u);
    EXPECT_NE(hiding.outcome.report.find(','), std::string::npos); // the user's decimal separator
    EXPECT_EQ(original, NoisyPicture(48, 32));
    EXPECT_TRUE(hiding.picture.isNull()); // the job holds the copy alone, not the picture beside it
    ASSERT_TRUE(hiding.estimate);
    WorkProgress unwatched;
    EXPECT_EQ(DescribeDetectability(*hiding.estimate, '.'),
              DescribeDetectability(*EstimatePictureDetectability(*hiding.outcome.picture, unwatched), '.'));
    EXPECT_EQ(hide_log.stages, Stages({PictureStage::HidingMessage, PictureStage::AnalysingPicture}));

    MessageSearchJob search;
    search.picture = *hiding.outcome.picture;
    search.key = KeyOf("hobnail");
    StageLog search_log;
    search.Run(search_log.progress);
    ASSERT_TRUE(search.found);
    EXPECT_EQ(search.found->Bytes(), "under the oak");
    EXPECT_EQ(search.found->message.kind, MessageKind::Plaintext);
    EXPECT_EQ(search_log.stages, Stages({PictureStage::LookingForMessage}));

    MessageSearchJob other_key;
    other_key.picture = *hiding.outcome.picture;
    other_key.key = KeyOf("not hobnail");
    other_key.Run(unwatched);
    EXPECT_FALSE(other_key.found);
}

// A refusal gives its message and nothing to show: no picture and no estimate.
TEST(MessageHidingJobTest, ARefusalGivesItsMessageAndNoEstimate)
{
    struct Case {
        const char* name;
        QImage picture;
        std::string message;
        std::string_view report;
    };
    const Case cases[] = {
        {"no picture", QImage(), "words", kLoadImageFirstMessage},
        {"empty message", NoisyPicture(16, 16), "", kEmptyMessageMessage},
        {"message too big", NoisyPicture(4, 4), std::string(100, 'm'), kMessageTooBigMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageHidingJob job;
        job.picture = c.picture;
        job.TakeMessage(SecretString(c.message), false);
        WorkProgress progress;
        job.Run(progress);
        EXPECT_FALSE(job.outcome.picture);
        EXPECT_EQ(job.outcome.report, c.report);
        EXPECT_FALSE(job.estimate);
    }
}

TEST(MessageHidingJobTest, ACancelLeavesNothingHidden)
{
    MessageHidingJob job;
    job.picture = NoisyPicture(32, 32);
    job.TakeMessage(SecretString(std::string_view("words")), false);
    WorkProgress progress;
    progress.SetStageListener([&](int stage) {
        if (stage == static_cast<int>(PictureStage::HidingMessage))
            progress.Cancel();
    });
    EXPECT_THROW(job.Run(progress), WorkCancelled);
    EXPECT_FALSE(job.outcome.picture);
}

// Each clearing works on a copy: the lowest bits of red, green and blue change (to nothing, or
// at random), the rest of every pixel stays.
TEST(ClearedHiddenBitsTest, ClearsACopyAsItsOwnStage)
{
    const QImage original = NoisyPicture(40, 40);
    for (const HiddenBitClearing clearing : {HiddenBitClearing::ToZero, HiddenBitClearing::Random}) {
        SCOPED_TRACE(clearing == HiddenBitClearing::ToZero ? "to zero" : "random");
        StageLog log;
        const QImage cleared = ClearedHiddenBits(original, clearing, log.progress);
        EXPECT_EQ(original, NoisyPicture(40, 40));
        EXPECT_EQ(log.stages, Stages({PictureStage::ClearingHiddenBits}));
        ASSERT_EQ(cleared.size(), original.size());
        int changed = 0;
        bool all_zero = true;
        for (int y = 0; y < cleared.height(); ++y) {
            for (int x = 0; x < cleared.width(); ++x) {
                const QRgb before = original.pixel(x, y);
                const QRgb after = cleared.pixel(x, y);
                EXPECT_EQ(before & 0xFFFEFEFEu, after & 0xFFFEFEFEu);
                changed += before != after;
                all_zero = all_zero && (after & 0x010101u) == 0;
            }
        }
        EXPECT_GT(changed, 0);
        EXPECT_EQ(all_zero, clearing == HiddenBitClearing::ToZero);
    }
}

TEST(SavePictureAsTest, WritesThePictureOrTellsWhyNot)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QImage picture = NoisyPicture(12, 9);
    StageLog log;
    EXPECT_EQ(SavePictureAs(picture, folder.filePath(QStringLiteral("saved.png")), log.progress), "");
    EXPECT_EQ(log.stages, Stages({PictureStage::Saving}));
    WorkProgress progress;
    EXPECT_EQ(LoadPicture(folder.filePath(QStringLiteral("saved.png")), progress).convertToFormat(QImage::Format_RGB32),
              picture);

    const std::string error = SavePictureAs(picture, folder.filePath(QStringLiteral("no folder/saved.png")), progress);
    EXPECT_NE(error.find("no folder"), std::string::npos) << error;
}

// A found message is shown as the pages hold it: a plaintext one as it is, any other in the
// Base64 lines of the Encryption page.
TEST(ShownFoundMessageTest, ShowsPlaintextAsItIsAndOtherKindsAsBase64Lines)
{
    const std::string bytes(70, 'b');
    for (const std::uint8_t kind : {MessageKind::Plaintext, MessageKind::Encrypted, std::uint8_t{3}}) {
        SCOPED_TRACE(static_cast<int>(kind));
        FoundMessage found{StegoMethod::Naive, {}, 1000};
        found.message.kind = kind;
        found.message.bytes.assign(bytes.begin(), bytes.end());
        const SecretString shown = ShownFoundMessage(found);
        if (kind == MessageKind::Plaintext)
            EXPECT_EQ(shown.View(), bytes);
        else
            EXPECT_EQ(shown.View(), PresentedEncryptedMessage(bytes).View());
    }
}

} // namespace
} // namespace velmoran
