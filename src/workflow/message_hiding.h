#pragma once
// Hiding a message in a picture: the checks the user is told about, then the frame laid over a
// copy, or over the picture itself when its holder has no more use for it.

#include "stego_method.h"

#include "bit_change.h"
#include "work_progress.h"

#include <QImage>
#include <QSize>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmoran {

// Why a message was not hidden. The window words NoPicture and NoRoom alike, and TooBig and
// TooLong (longer than the length field can frame, so no picture holds it); a front end that
// names the picture tells them apart.
enum class HideRefusal { None, NoPicture, EmptyMessage, NoRoom, TooBig, TooLong };

struct HideOutcome {
    std::optional<QImage> picture; // the copy holding the message; none when it was refused
    std::string report;            // the refusal, or how much of the picture the message occupies
    HideRefusal refusal = HideRefusal::None;
};

// kind is MessageKind::Plaintext or MessageKind::Encrypted; change says how a lowest bit that
// must change is changed (the walk and the lowest bits are the same either way);
// decimal_separator is the user's.
HideOutcome HideMessage(const QImage& picture, std::string_view message, std::uint8_t kind,
                        StegoMethod method, BitChange change, const StegoKeyBlock& key,
                        char decimal_separator);
// The same, counting into `progress`; throws WorkCancelled when it is cancelled, and the
// picture given is still unchanged.
HideOutcome HideMessage(const QImage& picture, std::string_view message, std::uint8_t kind,
                        StegoMethod method, BitChange change, const StegoKeyBlock& key,
                        char decimal_separator, WorkProgress& progress);
// The same over the picture handed over, which becomes the outcome's picture: no copy is made
// when nothing else shares it. Refused or cancelled, the picture is dropped.
HideOutcome HideMessageInPlace(QImage picture, std::string_view message, std::uint8_t kind, StegoMethod method,
                               BitChange change, const StegoKeyBlock& key, char decimal_separator,
                               WorkProgress& progress);

// Why the message was not hidden, for a front end that names the picture: the report, but for a
// picture with no room for any message, which the window words as if none were loaded, its size,
// and for a message no picture can hold, the longest one that any can.
std::string RefusalReason(const HideOutcome& outcome, QSize picture_size);

} // namespace velmoran
