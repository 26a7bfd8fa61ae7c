/*
 * Searches a list of pictures with a few threads that draw indices from one shared counter and
 * store each outcome in the slot of the same index. Meanwhile the watch is updated through
 * atomics, so another thread can poll how far the search has come. The results themselves are
 * complete only once the threads are joined.
 */
#include "parallel_search.h"

#include "file_path.h"

#include <algorithm>
#include <thread>

namespace velmoran {

// The phases are value-initialised to 0, which is kWaiting, so no picture counts as running before
// a thread takes it.
SearchWatch::SearchWatch(std::size_t pictures)
    : total_(pictures), parts_(std::make_unique<WorkProgress[]>(pictures)),
      phases_(std::make_unique<std::atomic<int>[]>(pictures))
{
}

std::optional<std::size_t> SearchWatch::FirstRunning() const noexcept
{
    // Phases may change during the scan, so the answer is a snapshot that can already be out of
    // date.
    for (std::size_t i = 0; i < total_; ++i)
        if (phases_[i].load(std::memory_order_relaxed) == kRunning)
            return i;
    return std::nullopt;
}

std::vector<PictureSearch> SearchPictures(const std::vector<std::string>& paths,
                                          const StegoKeyBlock& random_x_key, unsigned threads,
                                          const PictureOpener& open, SearchWatch& watch)
{
    std::vector<PictureSearch> results(paths.size());
    std::atomic<std::size_t> next{0};
    // Each picture is opened by the thread that searches it, so at most one picture per thread
    // is in memory at a time, and always in the same memory.
    const auto work = [&] {
        PictureMemory memory;
        // Each index goes to one thread, so slot i of the results and of the watch has a single
        // writer and needs no lock. The watch must have been built for at least paths.size()
        // pictures.
        for (std::size_t i = next++; i < paths.size(); i = next++) {
            WorkProgress& progress = watch.parts_[i];
            watch.phases_[i].store(SearchWatch::kRunning, std::memory_order_relaxed);
            const std::string name = ReadablePath(paths[i]);
            try {
                progress.BeginStage(static_cast<int>(SearchStage::Opening));
                QImage picture;
                // An opener's failure already names the picture and is kept as it is; the outer
                // handlers put the name in front themselves.
                try {
                    picture = open(paths[i], progress, memory);
                } catch (const PictureOpenFailure& failure) {
                    results[i].error = failure.what();
                }
                if (results[i].error.empty()) {
                    progress.BeginStage(static_cast<int>(SearchStage::Searching));
                    results[i].found = SearchForMessage(picture, random_x_key, progress);
                }
            } catch (const std::bad_alloc&) {
                results[i].error = name + ": not enough memory to open it";
            } catch (const std::exception& error) {
                results[i].error = name + ": " + error.what();
            }
            watch.phases_[i].store(SearchWatch::kFinished, std::memory_order_relaxed);
            watch.done_.fetch_add(1, std::memory_order_relaxed);
        }
    };
    // The calling thread is one of the count: 8 threads for 3 pictures give 3, hence two helpers,
    // and 0 threads or an empty list still gives 1.
    const std::size_t thread_count = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(paths.size(), 1));
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < thread_count; ++t)
        helpers.emplace_back(work);
    work();
    // The helpers write to results by reference, so they must have ended before it is returned.
    helpers.clear(); // joins them
    return results;
}

} // namespace velmoran
