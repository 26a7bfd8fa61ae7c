#pragma once
// The window's silent search over many pictures at once: each picture is opened and searched on
// its own, by a fixed number of threads, and the results keep the order of the names.

#include "message_search.h"
#include "stego_method.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmoran {

struct PictureSearch {
    std::optional<FoundMessage> found;
    std::string error; // why the picture could not be opened; empty when it was searched
};

// Called after each picture, from the thread that searched it, never two at a time.
using SearchProgress = std::function<void(std::size_t done, std::size_t total)>;

std::vector<PictureSearch> SearchPictures(const std::vector<std::string>& paths,
                                          const StegoKeyBlock& random_x_key, unsigned threads,
                                          const SearchProgress& progress = {});

} // namespace velmoran
