/*
 * Fills a span with random bytes from the kernel, asking again until none are left.
 */
#include "block_filling.h"

#include <sys/random.h>

#include <cerrno>
#include <system_error>

namespace velmoran {

void SystemRandomFilling::Fill(std::span<std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t got = getrandom(bytes.data(), bytes.size(), 0);
        if (got < 0) {
            // A signal interrupted the call; nothing was written.
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        // getrandom may deliver fewer bytes than asked.
        bytes = bytes.subspan(static_cast<std::size_t>(got));
    }
}

} // namespace velmoran
