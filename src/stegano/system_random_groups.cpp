/*
 * Refills the supply of random groups in two stages: a used-up word is replaced from the batch,
 * and a used-up batch from the system's random source.
 */
#include "system_random_groups.h"

#include <sys/random.h>

#include <cerrno>
#include <system_error>

namespace velmoran {

void SystemRandomGroups::TakeWord()
{
    if (nextWord_ == BatchWords)
        DrawBatch();
    word_ = batch_[nextWord_++];
    groupsLeft_ = GroupsPerWord;
}

void SystemRandomGroups::DrawBatch()
{
    auto* bytes = reinterpret_cast<unsigned char*>(batch_.data());
    std::size_t filled = 0;
    constexpr std::size_t size = sizeof batch_;
    // A request above 256 bytes may come back short or be interrupted by a signal.
    while (filled < size) {
        const ssize_t got = getrandom(bytes + filled, size - filled, 0);
        if (got < 0) {
            // Nothing was delivered, so `filled` stays and the same bytes are asked for again.
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "The system gives no random bytes");
        }
        filled += static_cast<std::size_t>(got);
    }
    // Reset only once the batch is full, so a failed draw never makes its words available.
    nextWord_ = 0;
}

} // namespace velmoran
