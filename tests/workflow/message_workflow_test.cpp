#include "message_hiding.h"
#include "message_search.h"
#include "stego_engine_factory.h"
#include "stego_messages.h"

#include "noisy_picture.h"
#include "qimage_bitmap.h"
#include "stegano.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

namespace velmoran {
namespace {

struct MethodCase {
    StegoMethod method;
    BitChange change;
    const char* name;
    const char* occupied; // 8 bytes of the picture's capacity, in the user's decimal form
};

class HideAndFindTest : public ::testing::TestWithParam<MethodCase> {};

// What one method hides, the search finds with that method, and the opened picture stays as it was.
TEST_P(HideAndFindTest, FindsWhatWasHiddenAndLeavesTheOriginal)
{
    const QImage original = NoisyPicture(40, 30);
    const StegoKeyBlock key = KeyOf("hobnail");
    const HideOutcome hidden =
        HideMessage(original, "a secret", MessageKind::Encrypted, GetParam().method, GetParam().change, key, ',');
    ASSERT_TRUE(hidden.picture.has_value()) << hidden.report;
    EXPECT_EQ(hidden.report.rfind("Message has been succesfully inserted.\r\nMessage occupies ", 0), 0u);
    EXPECT_EQ(original, NoisyPicture(40, 30));

    const std::optional<FoundMessage> found = SearchForMessage(*hidden.picture, key);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->method, GetParam().method);
    EXPECT_EQ(found->message.kind, MessageKind::Encrypted);
    EXPECT_EQ(std::string(found->message.bytes.begin(), found->message.bytes.end()), "a secret");
    EXPECT_EQ(FoundMessageReport(*found, ','),
              std::string("Secret message has been found.\r\nEncrypted message is 8 bytes long.\r\n"
                          "Message occupies ") + GetParam().occupied + "% of an image.");

    EXPECT_FALSE(SearchForMessage(original, key).has_value());
}

// A flip changes the lowest bits alone; ±1 lays the same lowest bits and moves each value it
// changes by one, up or down.
TEST_P(HideAndFindTest, LaysTheLowestBitsOfAFlip)
{
    const QImage original = NoisyPicture(40, 30);
    const StegoKeyBlock key = KeyOf("hobnail");
    const std::string message(200, 'm');
    const HideOutcome flipped =
        HideMessage(original, message, MessageKind::Plaintext, GetParam().method, BitChange::Flip, key, '.');
    const HideOutcome hidden =
        HideMessage(original, message, MessageKind::Plaintext, GetParam().method, GetParam().change, key, '.');
    ASSERT_TRUE(flipped.picture.has_value() && hidden.picture.has_value());
    EXPECT_EQ(hidden.report, flipped.report);
    int changed = 0;
    int against_flip = 0; // an even value gone down or an odd one gone up
    for (int y = 0; y < original.height(); ++y)
        for (int x = 0; x < original.width(); ++x) {
            const QRgb was = original.pixel(x, y);
            const QRgb now = hidden.picture->pixel(x, y);
            ASSERT_EQ(now & 0x010101u, flipped.picture->pixel(x, y) & 0x010101u) << x << ", " << y;
            EXPECT_EQ(qAlpha(now), qAlpha(was));
            for (const int shift : {16, 8, 0}) { // red, green, blue
                const auto channel = [shift](QRgb pixel) { return static_cast<int>((pixel >> shift) & 0xFF); };
                ASSERT_LE(std::abs(channel(now) - channel(was)), 1) << x << ", " << y;
                against_flip += channel(now) != channel(was) && (channel(now) > channel(was)) == (channel(was) % 2 == 1);
            }
            if (GetParam().change == BitChange::Flip) {
                ASSERT_EQ(now & ~0x010101u, was & ~0x010101u) << x << ", " << y;
            }
            changed += now != was ? 1 : 0;
        }
    EXPECT_GT(changed, 300); // about half of the 617 pixels of the frame
    if (GetParam().change == BitChange::Flip) {
        EXPECT_EQ(against_flip, 0);
    } else {
        EXPECT_GT(against_flip, 200); // about half of some 900 changed values
    }
}

// Handed over, the picture itself takes the message: the same pixels as in a copy, no memory of
// its own.
TEST_P(HideAndFindTest, InPlaceLaysTheSameFrameOverThePictureItself)
{
    const StegoKeyBlock key = KeyOf("hobnail");
    const HideOutcome copied =
        HideMessage(NoisyPicture(40, 30), "a secret", MessageKind::Encrypted, GetParam().method, BitChange::Flip,
                    key, ',');
    QImage picture = NoisyPicture(40, 30);
    const uchar* pixels = picture.constBits();
    WorkProgress progress;
    const HideOutcome in_place = HideMessageInPlace(std::move(picture), "a secret", MessageKind::Encrypted,
                                                    GetParam().method, BitChange::Flip, key, ',', progress);
    ASSERT_TRUE(in_place.picture.has_value()) << in_place.report;
    EXPECT_EQ(in_place.picture->constBits(), pixels);
    EXPECT_EQ(*in_place.picture, *copied.picture);
    EXPECT_EQ(in_place.report, copied.report);
}

INSTANTIATE_TEST_SUITE_P(BothMethods, HideAndFindTest,
                         // 1200 pixels hold 400 bytes with Naive, 280 with Random X.
                         ::testing::Values(MethodCase{StegoMethod::Naive, BitChange::Flip, "Naive", "2"},
                                           MethodCase{StegoMethod::RandomX, BitChange::Flip, "RandomX", "2,9"},
                                           MethodCase{StegoMethod::Naive, BitChange::PlusMinusOne,
                                                      "NaivePlusMinusOne", "2"},
                                           MethodCase{StegoMethod::RandomX, BitChange::PlusMinusOne,
                                                      "RandomXPlusMinusOne", "2,9"}),
                         [](const ::testing::TestParamInfo<MethodCase>& info) { return info.param.name; });

TEST(MessageHidingTest, RefusesWithTheUsersMessage)
{
    const StegoKeyBlock key = KeyOf("hobnail");
    const QImage picture = NoisyPicture(8, 9); // 72 pixels: 24 bytes of capacity under Naive
    struct {
        QImage picture;
        std::string message;
        std::string_view report;
        HideRefusal refusal;
    } const cases[] = {
        {QImage(), "text", kLoadImageFirstMessage, HideRefusal::NoPicture},
        {picture, "", kEmptyMessageMessage, HideRefusal::EmptyMessage},
        {NoisyPicture(1, 1), "text", kLoadImageFirstMessage, HideRefusal::NoRoom}, // the window's words
        {picture, std::string(17, 'x'), kMessageTooBigMessage, HideRefusal::TooBig},
        // Longer than the length field can frame: the window's words, but no picture would do.
        {picture, std::string(TStegano::MaxMessageLength + 1, 'x'), kMessageTooBigMessage, HideRefusal::TooLong},
    };
    WorkProgress progress;
    for (const auto& c : cases) {
        const HideOutcome copied =
            HideMessage(c.picture, c.message, MessageKind::Plaintext, StegoMethod::Naive, BitChange::Flip, key, '.');
        const HideOutcome in_place =
            HideMessageInPlace(c.picture, c.message, MessageKind::Plaintext, StegoMethod::Naive, BitChange::Flip, key, '.', progress);
        for (const HideOutcome& outcome : {copied, in_place}) {
            EXPECT_FALSE(outcome.picture.has_value()) << c.report;
            EXPECT_EQ(outcome.report, c.report);
            EXPECT_EQ(outcome.refusal, c.refusal) << c.report;
        }
    }
    EXPECT_TRUE(HideMessage(picture, std::string(16, 'x'), MessageKind::Plaintext, StegoMethod::Naive,
                            BitChange::Flip, key, '.')
                    .picture.has_value());
}

// A refused message is refused before the picture is copied: a cancel that would stop the copy
// at its first band does not get the chance, and the capacity used is the engine's own.
TEST(MessageHidingTest, RefusesBeforeCopyingThePicture)
{
    const StegoKeyBlock key = KeyOf("hobnail");
    WorkProgress cancelled;
    cancelled.Cancel();
    for (const StegoMethod method : {StegoMethod::Naive, StegoMethod::RandomX}) {
        for (const QSize size : {QSize(8, 9), QSize(61, 17), QSize(300, 200)}) {
            QImage picture = NoisyPicture(size.width(), size.height());
            QImageReadView bitmap(picture);
            const std::int32_t capacity = MakeStegoEngine(method, bitmap, key)->Capacity();
            const std::string too_big(static_cast<std::size_t>(capacity - 7), 'x');
            const HideOutcome outcome = HideMessage(picture, too_big, MessageKind::Plaintext, method,
                                                    BitChange::Flip, key, '.', cancelled);
            EXPECT_EQ(outcome.refusal, HideRefusal::TooBig) << size.width() << " x " << size.height();
            EXPECT_THROW(HideMessage(picture, too_big.substr(1), MessageKind::Plaintext, method, BitChange::Flip,
                                     key, '.', cancelled),
                         WorkCancelled);
        }
    }
}

// A front end that names the picture tells a picture without room from no picture at all.
TEST(MessageHidingTest, RefusalReasonGivesThePictureWithoutRoomItsSize)
{
    const StegoKeyBlock key = KeyOf("hobnail");
    const auto reason = [&](const QImage& picture, const std::string& message) {
        const HideOutcome outcome =
            HideMessage(picture, message, MessageKind::Plaintext, StegoMethod::Naive, BitChange::Flip, key, '.');
        return RefusalReason(outcome, picture.size());
    };
    EXPECT_EQ(reason(NoisyPicture(2, 1), "text"), "the picture is too small to hold any message (2 x 1 pixels)");
    EXPECT_EQ(reason(QImage(), "text"), kLoadImageFirstMessage);
    EXPECT_EQ(reason(NoisyPicture(8, 9), ""), kEmptyMessageMessage);
    EXPECT_EQ(reason(NoisyPicture(8, 9), std::string(17, 'x')), kMessageTooBigMessage);
    EXPECT_EQ(reason(NoisyPicture(8, 9), std::string(TStegano::MaxMessageLength + 1, 'x')),
              "the message is longer than any picture can hold (16777215 bytes at most)");
}

// A message hidden with Random X under one key is not found under another.
TEST(MessageSearchTest, RandomXNeedsItsKey)
{
    const HideOutcome hidden = HideMessage(NoisyPicture(40, 30), "a secret", MessageKind::Plaintext,
                                           StegoMethod::RandomX, BitChange::Flip, KeyOf("hobnail"), '.');
    ASSERT_TRUE(hidden.picture.has_value());
    EXPECT_FALSE(SearchForMessage(*hidden.picture, KeyOf("pinecone")).has_value());
}

} // namespace
} // namespace velmoran
