// The two attempts of a search run side by side when two threads may be used; what is found,
// and which attempt wins, must not depend on it. Long work stops when it is cancelled.

#include "message_hiding.h"
#include "message_search.h"

#include "hash_phrase.h"
#include "side_by_side.h"
#include "stegano.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace velmoran {
namespace {

QImage NoisyPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    std::mt19937 rng(11);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = rng() | 0xFF000000u;
    }
    return picture;
}

StegoKeyBlock KeyOf(std::string_view phrase)
{
    StegoKeyBlock key{};
    HashPhraseToKey(phrase, key);
    return key;
}

QImage Hidden(const QImage& picture, std::string_view message, StegoMethod method)
{
    return *HideMessage(picture, message, 0, method, BitChange::Flip, KeyOf("hobnail"), '.').picture;
}

struct SearchCase {
    const char* name;
    bool naive;    // a Naive frame is hidden
    bool random_x; // a Random X frame is hidden, after the Naive one
    std::optional<StegoMethod> winner;
};

const SearchCase kCases[] = {
    {"NoMessage", false, false, std::nullopt},
    {"NaiveOnly", true, false, StegoMethod::Naive},
    {"RandomXOnly", false, true, StegoMethod::RandomX},
    // A Random X frame laid after a Naive one leaves most of the Naive frame intact only by
    // chance, so the Naive frame is laid last here: both are then readable.
    {"BothNaiveWins", true, true, StegoMethod::Naive},
};

class SearchSideBySideTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchSideBySideTest, FindsTheSameWithOneOrTwoThreads)
{
    const SearchCase& c = GetParam();
    QImage picture = NoisyPicture(400, 300);
    if (c.random_x)
        picture = Hidden(picture, "keyed walk", StegoMethod::RandomX);
    if (c.naive)
        picture = Hidden(picture, "row by row", StegoMethod::Naive);

    for (const int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        ScopedPictureWorkThreads use(threads);
        WorkProgress progress;
        const std::optional<FoundMessage> found = SearchForMessage(picture, KeyOf("hobnail"), progress);
        ASSERT_EQ(found.has_value(), c.winner.has_value());
        if (!found)
            continue;
        EXPECT_EQ(found->method, *c.winner);
        const std::string text(found->message.bytes.begin(), found->message.bytes.end());
        EXPECT_EQ(text, *c.winner == StegoMethod::Naive ? "row by row" : "keyed walk");
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, SearchSideBySideTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// Each attempt learns its size only when it has read its length field; the second attempt's
// size must not pull the bar back from what the first one showed.
TEST(SearchProgressTest, TheBarNeverGoesBack)
{
    QImage picture = Hidden(NoisyPicture(400, 300), std::string(200, 'n'), StegoMethod::Naive);
    // A Naive frame whose checksum fails is read whole and found wanting, so both attempts count.
    const int checksum = 3 * 200 + 9;
    const QPoint at(checksum % picture.width(), checksum / picture.width());
    picture.setPixel(at, picture.pixel(at) ^ 1u);
    picture = Hidden(picture, "keyed walk", StegoMethod::RandomX);

    for (const int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        ScopedPictureWorkThreads use(threads);
        WorkProgress progress;
        std::mutex seen_lock;
        std::vector<double> seen;
        progress.SetStepListener([&](const WorkProgress& p) {
            const std::lock_guard lock(seen_lock);
            seen.push_back(p.Fraction());
        });
        const std::optional<FoundMessage> found = SearchForMessage(picture, KeyOf("hobnail"), progress);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->method, StegoMethod::RandomX);
        ASSERT_GE(seen.size(), 2u);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        EXPECT_GT(seen.back(), 0.5);
    }
}

TEST(HideSideBySideTest, HidesTheSameBitsWithOneOrTwoThreads)
{
    const QImage picture = NoisyPicture(700, 500);
    const std::string message(20000, 'm');
    for (const StegoMethod method : {StegoMethod::Naive, StegoMethod::RandomX}) {
        QImage one, two;
        {
            ScopedPictureWorkThreads use(1);
            one = Hidden(picture, message, method);
        }
        {
            ScopedPictureWorkThreads use(2);
            two = Hidden(picture, message, method);
        }
        EXPECT_TRUE(one == two);
    }
}

// A message of more than one run of the engines: the frame's fields before it are read
// without a look at the progress, the message is not.
TEST(CancelledSearchTest, StopsWhileReadingALongMessage)
{
    const QImage picture = NoisyPicture(1500, 1500);
    for (const StegoMethod method : {StegoMethod::Naive, StegoMethod::RandomX}) {
        const QImage hidden = Hidden(picture, std::string(300000, 'x'), method);
        WorkProgress progress;
        progress.Cancel();
        EXPECT_THROW((void)ExtractMessage(hidden, method, KeyOf("hobnail"), progress), WorkCancelled);
        EXPECT_THROW((void)SearchForMessage(hidden, KeyOf("hobnail"), progress), WorkCancelled);
    }
}

TEST(CancelledHidingTest, LeavesThePictureAsItWas)
{
    const QImage picture = NoisyPicture(1500, 1500);
    const QImage before = picture.copy();
    WorkProgress progress;
    progress.Cancel();
    EXPECT_THROW((void)HideMessage(picture, std::string(300000, 'x'), 0, StegoMethod::RandomX,
                                   BitChange::Flip, KeyOf("hobnail"), '.', progress),
                 WorkCancelled);
    EXPECT_TRUE(picture == before);
}

} // namespace
} // namespace velmoran
