// A search over many pictures can be watched from another thread while it runs: which picture is
// being worked on, in which stage, and how far it has come. Each thread opens its pictures into
// the same memory.

#include "parallel_search.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <set>
#include <thread>

namespace velmoran {
namespace {

// One search thread is held inside the opener of the first picture while the test thread reads the
// watch, then let go so that the final state can be checked too.
TEST(ParallelSearch, WatchShowsThePictureAtWorkAndHowFarItHasCome)
{
    const std::vector<std::string> paths = {"first", "second"};
    SearchWatch watch(paths.size());
    std::promise<void> opening;
    std::promise<void> go;
    std::shared_future<void> go_on = go.get_future().share();
    const PictureOpener open = [&](const std::string& path, WorkProgress& progress, PictureMemory&) {
        // The second picture leaves before set_value, which a std::promise accepts only once.
        if (path == "second")
            throw PictureOpenFailure("second: no picture");
        // Ten steps announced and four made give 4 / 10, the fraction of 0.4 expected while the
        // opener waits.
        progress.AddTotal(10);
        progress.Advance(4);
        opening.set_value();
        go_on.wait();
        return QImage(4, 4, QImage::Format_RGB32);
    };
    const StegoKeyBlock key{};
    std::future<std::vector<PictureSearch>> searched =
        std::async(std::launch::async, [&] { return SearchPictures(paths, key, 1, open, watch); });

    opening.get_future().wait();
    EXPECT_EQ(watch.Total(), 2u);
    EXPECT_EQ(watch.Done(), 0u);
    ASSERT_EQ(watch.FirstRunning(), std::optional<std::size_t>(0));
    EXPECT_EQ(watch.Of(0).Stage(), static_cast<int>(SearchStage::Opening));
    EXPECT_DOUBLE_EQ(watch.Of(0).Fraction(), 0.4);
    go.set_value();

    const std::vector<PictureSearch> results = searched.get();
    // A picture that could not be opened counts as done as well: one searched and one refused make
    // 2.
    EXPECT_EQ(watch.Done(), 2u);
    EXPECT_EQ(watch.FirstRunning(), std::nullopt);
    EXPECT_EQ(watch.Of(0).Stage(), static_cast<int>(SearchStage::Searching));
    EXPECT_EQ(results[0].error, "");
    EXPECT_FALSE(results[0].found.has_value());
    EXPECT_EQ(results[1].error, "second: no picture");
}

TEST(ParallelSearch, EachThreadOpensEveryPictureIntoOneMemory)
{
    const std::vector<std::string> paths(12, "picture");
    std::mutex lock;
    std::set<const PictureMemory*> memories;
    std::set<const uchar*> pixels;
    const PictureOpener open = [&](const std::string&, WorkProgress&, PictureMemory& memory) {
        QImage picture = memory.Picture(64, 48, QImage::Format_RGB32);
        picture.fill(0xFF000000u);
        // With two search threads the opener may run twice at once, and both calls write to these
        // sets.
        const std::scoped_lock guard(lock);
        memories.insert(&memory);
        // constBits gives the address without detaching the image, so it tells where the pixels
        // really lie.
        pixels.insert(picture.constBits());
        return picture;
    };
    for (const unsigned threads : {1u, 2u}) {
        memories.clear();
        pixels.clear();
        SearchWatch watch(paths.size());
        const std::vector<PictureSearch> results = SearchPictures(paths, StegoKeyBlock{}, threads, open, watch);
        EXPECT_EQ(results.size(), paths.size());
        // Only an upper bound holds: one of two threads may take all twelve pictures before the
        // other gets one.
        EXPECT_LE(memories.size(), threads) << threads << " threads";
        // Pixels allocated anew for each picture could show here as more addresses than memories.
        EXPECT_EQ(pixels.size(), memories.size()) << threads << " threads";
    }
}

} // namespace
} // namespace velmoran
