#include "random_x_plan.h"
#include "random_x_stegano.h"
#include "side_by_side.h"
#include "test_picture.h"
#include "work_progress.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace velmoran {
namespace {

using testing::PrintedSeed;
using testing::TestPicture;
using Key = std::array<std::uint8_t, 64>;

// Bytes of planned entries per pixel, and the pixels of the longest stretch.
constexpr std::size_t EntryBytes = 8;
constexpr std::size_t LongestStretch = std::size_t{1} << 19;
constexpr std::size_t AmpleBudget = std::size_t{64} << 20;

Key RandomKey(std::mt19937& rng)
{
    Key key;
    for (std::uint8_t& b : key)
        b = static_cast<std::uint8_t>(rng());
    return key;
}

// What an extraction gave, and where its walk stands after it: the pixels it takes next show
// both the generator states and the flags.
struct Reading {
    ExtractedMessage found;
    std::int32_t bytesUsed;
    std::vector<const Pixel32*> next;
};

Reading Read(TRandomXStegano& engine)
{
    Reading reading{engine.Extract(), engine.BytesUsed(), {}};
    for (int i = 0; i < 4000; ++i)
        reading.next.push_back(engine.NextPixel());
    return reading;
}

enum class PlanUse {
    DrawnWhole, // the plan is complete before the extraction
    Dropped,    // the plan is stopped before the extraction
    OtherKey,   // drawn under another key block
    OtherSize,  // drawn for a picture one row taller
};

struct PlanCase {
    const char* name;
    int width;
    int height;
    std::size_t length;       // of the hidden message, which fits the picture
    bool spoiled;             // a pixel of the message turned over: the checksum refuses it
    std::size_t budget;       // of the plan, in bytes
    PlanUse use;
    std::size_t fromPlan;     // planned stretches the extraction reads
    std::size_t readAhead;    // of those, read ahead in one sweep
};

// A run of the message is 3 * 2^18 pixels, cut into stretches of 2^19 and 2^18. A 1000 x 800
// picture plans one stretch of 2^19, a 1500 x 1300 one three: 2^19, 2^18, 2^19.
const PlanCase kPlanCases[] = {
    {"whole stretch, then one pixel", 1000, 800, 174763, false, AmpleBudget, PlanUse::DrawnWhole, 1, 1},
    {"a run, and the next partly", 1500, 1300, 362144, false, AmpleBudget, PlanUse::DrawnWhole, 2, 2},
    {"checksum refuses", 1500, 1300, 362144, true, AmpleBudget, PlanUse::DrawnWhole, 2, 2},
    {"last stretch partial", 1000, 800, 100000, false, AmpleBudget, PlanUse::DrawnWhole, 0, 0},
    {"longer than the budget", 1500, 1300, 362144, false, LongestStretch * EntryBytes, PlanUse::DrawnWhole, 1, 1},
    {"budget below a stretch", 1000, 800, 174763, false, LongestStretch * EntryBytes - 1, PlanUse::DrawnWhole, 0, 0},
    {"short message, one try at a time", 1000, 800, 1000, false, AmpleBudget, PlanUse::DrawnWhole, 0, 0},
    {"picture too small for a stretch", 300, 200, 10000, false, AmpleBudget, PlanUse::DrawnWhole, 0, 0},
    {"dropped plan", 1000, 800, 174763, false, AmpleBudget, PlanUse::Dropped, 0, 0},
    {"plan of another key", 1000, 800, 174763, false, AmpleBudget, PlanUse::OtherKey, 0, 0},
    {"plan of another size", 1000, 800, 174763, false, AmpleBudget, PlanUse::OtherSize, 0, 0},
};

void Hide(TestPicture& picture, const Key& key, const std::vector<std::uint8_t>& message, std::uint8_t kind)
{
    TRandomXStegano engine(picture.Bitmap(), key.data());
    engine.Insert(message, kind);
}

// Turns over the hidden bits of the 20th pixel of the walk, a group of the fourth message byte.
void SpoilMessage(TestPicture& picture, const Key& key)
{
    TRandomXStegano engine(picture.Bitmap(), key.data());
    Pixel32* pixel = nullptr;
    for (int i = 0; i < 20; ++i)
        pixel = engine.NextPixel();
    *pixel ^= HiddenBits;
}

TEST(RandomXPlan, PlannedExtractionWalksAsUnplannedOne)
{
    std::mt19937 rng(PrintedSeed("PlannedExtractionWalksAsUnplannedOne"));
    for (const PlanCase& c : kPlanCases) {
        SCOPED_TRACE(c.name);
        TestPicture picture(c.width, c.height, rng);
        const Key key = RandomKey(rng);
        std::vector<std::uint8_t> message(c.length);
        for (std::uint8_t& b : message)
            b = static_cast<std::uint8_t>(rng());
        Hide(picture, key, message, 1);
        if (c.spoiled)
            SpoilMessage(picture, key);

        TRandomXStegano unplanned(picture.Bitmap(), key.data());
        const Reading expected = Read(unplanned);

        Key planKey = key;
        if (c.use == PlanUse::OtherKey)
            planKey[5] ^= 1;
        // Planned stretches are read ahead in two parts side by side, or in one on one thread.
        for (const int threads : {1, 2}) {
            SCOPED_TRACE(threads);
            const ScopedPictureWorkThreads scoped(threads);
            RandomXPlan plan(c.width, c.height + (c.use == PlanUse::OtherSize ? 1 : 0), planKey.data(), c.budget);
            if (c.use == PlanUse::Dropped)
                plan.Drop();
            else
                plan.AwaitDrawing();
            TRandomXStegano planned(picture.Bitmap(), key.data());
            planned.FollowPlan(plan);
            const Reading reading = Read(planned);

            EXPECT_EQ(reading.found.kind, expected.found.kind);
            EXPECT_EQ(reading.found.bytes, expected.found.bytes);
            EXPECT_EQ(expected.found.bytes.empty(), c.spoiled);
            EXPECT_EQ(reading.bytesUsed, expected.bytesUsed);
            EXPECT_EQ(reading.next, expected.next);
            EXPECT_EQ(planned.StretchesFromPlan(), c.fromPlan);
            EXPECT_EQ(planned.StretchesReadAhead(), c.readAhead);
            EXPECT_TRUE(picture.GuardsIntact());
        }
    }
}

// However far the drawing has come when the extraction meets it, the walk is the same.
TEST(RandomXPlan, ExtractionMeetsPlanWhereverTheDrawingIs)
{
    std::mt19937 rng(PrintedSeed("ExtractionMeetsPlanWhereverTheDrawingIs"));
    TestPicture picture(1500, 1300, rng);
    const Key key = RandomKey(rng);
    const std::vector<std::uint8_t> message(362144, 'm');
    Hide(picture, key, message, 0);
    TRandomXStegano unplanned(picture.Bitmap(), key.data());
    const Reading expected = Read(unplanned);
    for (int round = 0; round < 3; ++round) {
        RandomXPlan plan(1500, 1300, key.data(), AmpleBudget);
        TRandomXStegano planned(picture.Bitmap(), key.data());
        planned.FollowPlan(plan);
        const Reading reading = Read(planned);
        EXPECT_EQ(reading.found.bytes, message);
        EXPECT_EQ(reading.next, expected.next);
        EXPECT_LE(planned.StretchesFromPlan(), 2u);
    }
}

// A cancelled extraction reads nothing ahead: the sweep looks at Cancel before each part of the
// picture, and the extraction stops at the first run.
TEST(RandomXPlan, CancelledExtractionReadsNothingAhead)
{
    std::mt19937 rng(PrintedSeed("CancelledExtractionReadsNothingAhead"));
    TestPicture picture(1500, 1300, rng);
    const Key key = RandomKey(rng);
    Hide(picture, key, std::vector<std::uint8_t>(362144, 'x'), 0);
    for (const int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        const ScopedPictureWorkThreads scoped(threads);
        RandomXPlan plan(1500, 1300, key.data(), AmpleBudget);
        plan.AwaitDrawing();
        TRandomXStegano planned(picture.Bitmap(), key.data());
        planned.FollowPlan(plan);
        WorkProgress progress;
        progress.Cancel();
        planned.ReportTo(progress);
        EXPECT_THROW(planned.Extract(), WorkCancelled);
        EXPECT_EQ(planned.StretchesReadAhead(), 0u);
    }
}

// ClearMarks after a planned extraction leaves the walk as it leaves an unplanned one.
TEST(RandomXPlan, ClearMarksLeavesThePlan)
{
    std::mt19937 rng(PrintedSeed("ClearMarksLeavesThePlan"));
    TestPicture picture(1000, 800, rng);
    const Key key = RandomKey(rng);
    const std::vector<std::uint8_t> message(174763, 'c');
    Hide(picture, key, message, 0);
    TRandomXStegano unplanned(picture.Bitmap(), key.data());
    ASSERT_EQ(unplanned.Extract().bytes, message);
    unplanned.ClearMarks();
    RandomXPlan plan(1000, 800, key.data(), AmpleBudget);
    plan.AwaitDrawing();
    TRandomXStegano planned(picture.Bitmap(), key.data());
    planned.FollowPlan(plan);
    ASSERT_EQ(planned.Extract().bytes, message);
    EXPECT_EQ(planned.StretchesFromPlan(), 1u);
    planned.ClearMarks();
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(planned.NextPixel(), unplanned.NextPixel()) << "pixel " << i;
}

} // namespace
} // namespace velmoran
