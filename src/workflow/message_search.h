#pragma once
// Finding a hidden message: "Naive" first, then "Random X", as opening a picture does by itself.

#include "stego_method.h"

#include "random_x_plan.h"
#include "secret_string.h"
#include "stegano.h"
#include "work_progress.h"

#include <QImage>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmoran {

struct FoundMessage {
    StegoMethod method;
    ExtractedMessage message; // bytes never empty
    std::int64_t capacity;    // of the picture under that method, in message bytes

    std::string_view Bytes() const
    {
        return {reinterpret_cast<const char*>(message.bytes.data()), message.bytes.size()};
    }
};

// One attempt; nothing when the picture holds no frame under this method and key.
std::optional<FoundMessage> ExtractMessage(const QImage& picture, StegoMethod method,
                                           const StegoKeyBlock& key);
// The same, counting into `progress`; throws WorkCancelled when it is cancelled. A "Random X"
// attempt reads what `plan` drew ahead of it, and drops the plan.
std::optional<FoundMessage> ExtractMessage(const QImage& picture, StegoMethod method,
                                           const StegoKeyBlock& key, WorkProgress& progress,
                                           RandomXPlan* plan = nullptr);

// Naive, then Random X under random_x_key; the picture is only read.
std::optional<FoundMessage> SearchForMessage(const QImage& picture, const StegoKeyBlock& random_x_key);
// The same, with the two attempts side by side when two threads may be used: the Naive find
// still wins when both find a frame. Throws WorkCancelled when `progress` is cancelled. The
// "Random X" attempt reads what `plan`, drawn for random_x_key, drew ahead of it; the plan is
// dropped when the search ends.
std::optional<FoundMessage> SearchForMessage(const QImage& picture, const StegoKeyBlock& random_x_key,
                                             WorkProgress& progress, RandomXPlan* plan = nullptr);

// A found message as it is shown: a plaintext message as it is, any other as the Encryption page
// shows an encrypted one.
SecretString ShownFoundMessage(const FoundMessage& found);

// "Secret message has been found." with the kind, the length and the share of the picture.
std::string FoundMessageReport(const FoundMessage& found, char decimal_separator);

} // namespace velmoran
