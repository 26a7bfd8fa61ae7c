#include "picture_opening.h"

#include "message_hiding.h"
#include "picture_detectability.h"
#include "picture_stage.h"

#include "noisy_picture.h"

#include "bit_plane_view.h"
#include "hash_phrase.h"
#include "message_search.h"
#include "picture_files.h"
#include "side_by_side.h"
#include "stegano.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <random>
#include <string>
#include <vector>

namespace velmoran {
namespace {

class PictureOpeningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        QImage picture(40, 30, QImage::Format_RGB32);
        std::mt19937 rng(11);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, rng() | 0xFF000000u);
        HashPhraseToKey("hobnail", key_);
        const HideOutcome hidden =
            HideMessage(picture, "found on opening", MessageKind::Plaintext, StegoMethod::RandomX, BitChange::Flip,
                        key_, '.');
        ASSERT_TRUE(hidden.picture);
        hidden_ = *hidden.picture;
        SavePicture(hidden_, Path("hidden.png"));
    }

    QString Path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

    void Prepare(PictureOpening& opening, const char* name) const
    {
        opening.file_name = Path(name);
        opening.planes = {true, false, true, true};
        opening.key = key_;
    }

    static void CancelAt(WorkProgress& progress, PictureStage stage)
    {
        progress.SetStageListener([&progress, stage](int begun) {
            if (begun == static_cast<int>(stage))
                progress.Cancel();
        });
    }

    QTemporaryDir folder_;
    StegoKeyBlock key_{};
    QImage hidden_;
};

TEST_F(PictureOpeningTest, ReadsDrawsTheViewAndFindsTheMessageInThatOrder)
{
    PictureOpening opening;
    Prepare(opening, "hidden.png");
    WorkProgress progress;
    std::vector<int> stages;
    progress.SetStageListener([&](int stage) { stages.push_back(stage); });
    opening.Run(progress);

    EXPECT_TRUE(opening.error.isEmpty());
    EXPECT_EQ(opening.picture.convertToFormat(QImage::Format_RGB32), hidden_);
    QImage view = opening.picture.copy();
    RenderBitPlanes(true, false, true, true, view);
    EXPECT_EQ(opening.view, view);
    ASSERT_TRUE(opening.found);
    EXPECT_EQ(opening.found->method, StegoMethod::RandomX);
    EXPECT_EQ(std::string(opening.found->message.bytes.begin(), opening.found->message.bytes.end()), "found on opening");
    // Last, what standard analysis would estimate for the picture.
    ASSERT_TRUE(opening.estimate);
    WorkProgress unwatched;
    EXPECT_EQ(DescribeDetectability(*opening.estimate, '.'),
              DescribeDetectability(*EstimatePictureDetectability(opening.picture, unwatched), '.'));
    EXPECT_EQ(stages, (std::vector<int>{static_cast<int>(PictureStage::ReadingPicture),
                                        static_cast<int>(PictureStage::DrawingCovertImage),
                                        static_cast<int>(PictureStage::LookingForMessage),
                                        static_cast<int>(PictureStage::AnalysingPicture)}));
}

// The estimate is made beside the search, before its stage: once its stage begins, its bar
// is full at the first step instead of growing row by row.
TEST_F(PictureOpeningTest, TheEstimateIsReadyWhenItsStageBegins)
{
    PictureOpening opening;
    Prepare(opening, "hidden.png");
    WorkProgress progress;
    std::vector<double> analysing;
    progress.SetStepListener([&](const WorkProgress& whole) {
        if (whole.Stage() == static_cast<int>(PictureStage::AnalysingPicture))
            analysing.push_back(whole.Fraction());
    });
    opening.Run(progress);

    ASSERT_TRUE(opening.estimate);
    EXPECT_EQ(analysing, std::vector<double>{1.0});
}

// Stopping the search shows the picture as one without a message, stopping the analysis as one
// without an estimate; stopping before them stops all.
TEST_F(PictureOpeningTest, ACancelledSearchKeepsThePictureAndAnEarlierCancelStopsIt)
{
    PictureOpening searched;
    Prepare(searched, "hidden.png");
    WorkProgress during_search;
    CancelAt(during_search, PictureStage::LookingForMessage);
    searched.Run(during_search);
    EXPECT_FALSE(searched.picture.isNull());
    EXPECT_FALSE(searched.view.isNull());
    EXPECT_FALSE(searched.found);
    EXPECT_FALSE(searched.estimate); // the cancel stops the estimate too

    PictureOpening analysed;
    Prepare(analysed, "hidden.png");
    WorkProgress during_analysis;
    CancelAt(during_analysis, PictureStage::AnalysingPicture);
    analysed.Run(during_analysis);
    EXPECT_TRUE(analysed.found);
    EXPECT_FALSE(analysed.estimate);

    PictureOpening drawn;
    Prepare(drawn, "hidden.png");
    WorkProgress during_drawing;
    CancelAt(during_drawing, PictureStage::DrawingCovertImage);
    EXPECT_THROW(drawn.Run(during_drawing), WorkCancelled);
    EXPECT_FALSE(drawn.found);
}

// Whoever shows an earlier view is told once the picture is read and before its view is drawn;
// an opening stopped from there on holds neither the picture nor a view afterwards.
TEST_F(PictureOpeningTest, TellsBeforeDrawingAndAStoppedOpeningDropsWhatItRead)
{
    for (const bool stop_when_told : {true, false}) {
        SCOPED_TRACE(stop_when_told ? "stopped when told" : "stopped as the view is drawn");
        PictureOpening opening;
        Prepare(opening, "hidden.png");
        WorkProgress progress;
        std::vector<int> stages;
        progress.SetStageListener([&](int stage) {
            stages.push_back(stage);
            if (!stop_when_told && stage == static_cast<int>(PictureStage::DrawingCovertImage))
                progress.Cancel();
        });
        bool read_when_told = false;
        opening.before_drawing = [&](WorkProgress& told) {
            read_when_told = !opening.picture.isNull() && opening.view.isNull();
            stages.push_back(-1);
            if (stop_when_told) {
                told.Cancel();
                told.ThrowIfCancelled();
            }
            return QImage();
        };
        EXPECT_THROW(opening.Run(progress), WorkCancelled);
        EXPECT_TRUE(read_when_told);
        const auto reading = static_cast<int>(PictureStage::ReadingPicture);
        const auto drawing = static_cast<int>(PictureStage::DrawingCovertImage);
        std::vector<int> expected{reading, -1};
        if (!stop_when_told)
            expected.push_back(drawing);
        EXPECT_EQ(stages, expected);
        EXPECT_TRUE(opening.picture.isNull());
        EXPECT_TRUE(opening.view.isNull());
        EXPECT_FALSE(opening.found);
    }
}

// The view handed over when told is drawn into where it fits, and the view is the same.
TEST_F(PictureOpeningTest, DrawsTheViewIntoTheSpareItIsHanded)
{
    PictureOpening opening;
    Prepare(opening, "hidden.png");
    const uchar* memory = nullptr;
    opening.before_drawing = [&](WorkProgress&) {
        QImage spare(hidden_.size(), QImage::Format_RGB32);
        memory = spare.constBits();
        return spare;
    };
    WorkProgress progress;
    opening.Run(progress);
    EXPECT_EQ(opening.view.constBits(), memory);
    WorkProgress unwatched;
    EXPECT_EQ(opening.view, BitPlaneView(true, false, true, true, hidden_, unwatched));
}

TEST_F(PictureOpeningTest, AFileThatCannotBeReadGivesItsReasonAndNothingElse)
{
    PictureOpening opening;
    Prepare(opening, "missing.png");
    WorkProgress progress;
    opening.Run(progress);
    EXPECT_TRUE(opening.error.contains(QStringLiteral("missing.png"))) << opening.error.toStdString();
    EXPECT_TRUE(opening.picture.isNull());
    EXPECT_TRUE(opening.view.isNull());
    EXPECT_FALSE(opening.found);
}

// On two threads the "Random X" walk of a picture of 16 megapixels is drawn ahead while the file
// is decoded, from the size a PNG or a BMP header gives. A message long enough to be read by
// stretches is found as the search finds it in the decoded picture, and one whose checksum fails
// is refused alike.
TEST(PictureOpeningLongMessage, FindsWhatTheSearchFindsInTheDecodedPicture)
{
    const ScopedPictureWorkThreads two(2);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const StegoKeyBlock key = KeyOf("hobnail");
    // Read through one planned stretch of 2^19 pixels, then the rest drawn on the spot.
    std::string message(174763, 'x');
    std::mt19937 rng(5);
    for (char& c : message)
        c = static_cast<char>(rng());
    const HideOutcome hidden = HideMessage(NoisyPicture(4096, 4096), message, MessageKind::Encrypted,
                                           StegoMethod::RandomX, BitChange::Flip, key, '.');
    ASSERT_TRUE(hidden.picture);
    QImage spoiled = *hidden.picture;
    auto* row = reinterpret_cast<std::uint32_t*>(spoiled.scanLine(2048));
    for (int x = 0; x < spoiled.width(); ++x)
        row[x] ^= 0x00010101u;
    ASSERT_FALSE(ExtractMessage(spoiled, StegoMethod::RandomX, key));

    for (const char* name : {"long.png", "long.bmp", "spoiled.png"}) {
        SCOPED_TRACE(name);
        const bool isSpoiled = std::string(name).starts_with("spoiled");
        SavePicture(isSpoiled ? spoiled : *hidden.picture, folder.filePath(QString::fromUtf8(name)));
        PictureOpening opening;
        opening.file_name = folder.filePath(QString::fromUtf8(name));
        opening.planes = {true, true, true, false};
        opening.key = key;
        WorkProgress progress;
        opening.Run(progress);
        ASSERT_TRUE(opening.error.isEmpty()) << opening.error.toStdString();
        if (isSpoiled) {
            EXPECT_FALSE(opening.found);
            continue;
        }
        ASSERT_TRUE(opening.found);
        EXPECT_EQ(opening.found->method, StegoMethod::RandomX);
        EXPECT_EQ(opening.found->message.kind, MessageKind::Encrypted);
        EXPECT_EQ(opening.found->Bytes(), message);
    }
}

} // namespace
} // namespace velmoran
