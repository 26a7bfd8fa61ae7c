#pragma once
// The search over many pictures at once: each picture is opened and searched on
// its own, by a fixed number of threads, and the results keep the order of the names.

#include "message_search.h"
#include "stego_method.h"

#include "picture_memory.h"
#include "work_progress.h"

#include <QImage>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmoran {

struct PictureSearch {
    std::optional<FoundMessage> found;
    std::string error; // why the picture could not be opened; empty when it was searched
};

// Why a picture could not be opened, naming it: reported as it is.
class PictureOpenFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens the picture of one name, counting into progress, into `memory` where it can; throws
// PictureOpenFailure (or a subclass) naming it. Each thread hands it the same memory for every
// picture it opens.
using PictureOpener = std::function<QImage(const std::string& path, WorkProgress& progress, PictureMemory& memory)>;

// The stages each picture goes through.
enum class SearchStage { Opening, Searching };

// How far a search has come. Another thread may read it while the search runs.
class SearchWatch {
public:
    explicit SearchWatch(std::size_t pictures);

    std::size_t Total() const noexcept { return total_; }
    std::size_t Done() const noexcept { return done_.load(std::memory_order_relaxed); }
    // The first picture, in the order of the names, that is being opened or searched; nothing
    // when none is. Its progress tells the stage and how far it has come.
    std::optional<std::size_t> FirstRunning() const noexcept;
    const WorkProgress& Of(std::size_t picture) const noexcept { return parts_[picture]; }

private:
    friend std::vector<PictureSearch> SearchPictures(const std::vector<std::string>&, const StegoKeyBlock&,
                                                     unsigned, const PictureOpener&, SearchWatch&);
    enum Phase { kWaiting, kRunning, kFinished };

    std::size_t total_;
    std::unique_ptr<WorkProgress[]> parts_;
    std::unique_ptr<std::atomic<int>[]> phases_;
    std::atomic<std::size_t> done_{0};
};

std::vector<PictureSearch> SearchPictures(const std::vector<std::string>& paths,
                                          const StegoKeyBlock& random_x_key, unsigned threads,
                                          const PictureOpener& open, SearchWatch& watch);

} // namespace velmoran
