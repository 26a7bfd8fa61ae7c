#pragma once
// The window's long pieces of work on the picture it shows, other than opening one: hiding a
// message, looking for one, drawing its bit-plane view, clearing the hidden bits and saving. Each job begins its stage, does
// its work and keeps what came of it for the window to show once it is done; it touches nothing
// outside itself, so it runs on any thread, and throws WorkCancelled when its progress is
// cancelled. Keys and found messages are wiped when a job goes.

#include "bit_plane_choice.h"
#include "message_hiding.h"
#include "message_search.h"

#include "bit_change.h"
#include "detectability.h"
#include "secret_string.h"
#include "stegano.h"
#include "work_progress.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace velmoran {

// "Insert": the message hidden in a copy of the picture, and what analysis would estimate for
// the copy that holds it.
struct MessageHidingJob {
    // Let go of once the copy holds the message, so that the picture shown is its only holder
    // when the copy takes its place.
    QImage picture;
    SecretString message;
    std::uint8_t kind = MessageKind::Plaintext;
    StegoMethod method = StegoMethod::RandomX;
    BitChange change = BitChange::Flip;
    StegoKeyBlock key{};
    char decimal_separator = '.';

    // Set when the window wants the view of the picture that holds the message: it is drawn once
    // before_drawing (told on the job's thread, with that picture) has shown it in place of the
    // picture given, so that two pictures and a view are never held at once.
    std::optional<BitPlaneChoice> planes;
    std::function<void(const QImage& hidden, WorkProgress&)> before_drawing;

    HideOutcome outcome;
    std::optional<DetectabilityEstimate> estimate; // none when refused, or when the estimate was stopped
    QImage view; // drawn only when planes are set and the work was not stopped before

    MessageHidingJob() = default;
    MessageHidingJob(const MessageHidingJob&) = delete;
    MessageHidingJob& operator=(const MessageHidingJob&) = delete;
    ~MessageHidingJob();

    // The message as the pages hold it: the open text as it is, or an encrypted text's bytes,
    // decoded leniently (whatever is not Base64 is skipped).
    void TakeMessage(SecretString text, bool encrypted);
    void Run(WorkProgress& progress);
};

// "Extract": "Naive" first, then "Random X" under the key.
struct MessageSearchJob {
    QImage picture;
    StegoKeyBlock key{};

    std::optional<FoundMessage> found;

    MessageSearchJob() = default;
    MessageSearchJob(const MessageSearchJob&) = delete;
    MessageSearchJob& operator=(const MessageSearchJob&) = delete;
    ~MessageSearchJob();

    void Run(WorkProgress& progress);
};

// The bit-plane view of the picture as the planes choose, as the stage of drawing it; drawn into
// the memory of `spare`, a view let go of, where it fits (see BitPlaneView).
QImage DrawnBitPlaneView(const QImage& picture, BitPlaneChoice planes, WorkProgress& progress, QImage spare);

// "Clear to zero" and "Random clear".
enum class HiddenBitClearing { ToZero, Random };

// Clears the picture's hidden bits where it is; a random clearing draws from the clock.
void ClearHiddenBits(QImage& picture, HiddenBitClearing clearing, WorkProgress& progress);
// The same on a copy, as the stage of clearing hidden bits; the picture given is unchanged.
QImage ClearedHiddenBits(const QImage& picture, HiddenBitClearing clearing, WorkProgress& progress);

// Writes the picture to the file as the stage of saving. Why it could not be written, or
// nothing when it was.
std::string SavePictureAs(const QImage& picture, const QString& file_name, WorkProgress& progress);

} // namespace velmoran
