/*
 * Spreads a search over several threads that draw picture indices from one shared counter, so a
 * slow picture holds up only its own thread. A failure becomes the error text of its own result,
 * and the other pictures are still searched.
 */
#include "parallel_search.h"

#include "picture_output.h"
#include "cli_failure.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace velmoran {

std::vector<PictureSearch> SearchPictures(const std::vector<std::string>& paths,
                                          const StegoKeyBlock& random_x_key, unsigned threads,
                                          const SearchProgress& progress)
{
    std::vector<PictureSearch> results(paths.size());
    std::atomic<std::size_t> next{0};
    std::size_t done = 0;
    std::mutex progress_mutex;
    // Each picture is opened by the thread that searches it, so at most one picture per thread
    // is in memory at a time.
    const auto work = [&] {
        // The atomic increment gives each index to one thread, so results[i] is written without a
        // lock.
        for (std::size_t i = next++; i < paths.size(); i = next++) {
            try {
                results[i].found = SearchForMessage(LoadInputPicture(paths[i]), random_x_key);
            } catch (const CliFailure& failure) {
                results[i].error = failure.what();
            } catch (const std::bad_alloc&) {
                results[i].error = AboutFile(paths[i], "not enough memory to open it");
            } catch (const std::exception& error) {
                results[i].error = AboutFile(paths[i], error.what());
            }
            const std::lock_guard lock(progress_mutex);
            ++done;
            if (progress)
                progress(done, paths.size());
        }
    };
    // With 3 paths, 8 threads become 3 and 0 become 1; the calling thread is one of them.
    const std::size_t thread_count = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(paths.size(), 1));
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < thread_count; ++t)
        helpers.emplace_back(work);
    work();
    // Without this, results could be returned while helpers still write to it.
    helpers.clear(); // joins them
    return results;
}

} // namespace velmoran
