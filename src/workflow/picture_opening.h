#pragma once
// Opening a picture: the picture is read, then its bit-plane view drawn while it is searched for
// a message without a word when there is none, and what standard analysis would say of it
// estimated. Each step is a stage of the work's progress.

#include "bit_plane_choice.h"
#include "detectability.h"
#include "message_search.h"
#include "stego_method.h"

#include "work_progress.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace velmoran {

// A picture being opened: what it needs, and what opening it gave. The key and a found message
// are wiped when it goes.
struct PictureOpening {
    QString file_name;
    BitPlaneChoice planes{};
    StegoKeyBlock key{};                // the "Random X" key the search tries
    // Told once the picture is read, before its view is drawn: whoever shows an earlier picture's
    // view can let go of it there, so that two views are never held beside two pictures, and
    // hand it over: the new view is drawn into its memory where it fits.
    std::function<QImage(WorkProgress&)> before_drawing;

    QImage picture;
    QImage view;                        // the bit-plane view of the picture
    std::optional<FoundMessage> found;
    std::optional<DetectabilityEstimate> estimate; // what standard analysis would say of the picture
    QString error;                      // why the file could not be read; nothing else is set then

    PictureOpening() = default;
    PictureOpening(const PictureOpening&) = delete;
    PictureOpening& operator=(const PictureOpening&) = delete;
    ~PictureOpening();

    // Reads, draws, searches and estimates, counting into progress. Throws WorkCancelled when
    // cancelled while reading or drawing, after letting go of the picture and view read so far;
    // a search that is cancelled leaves the picture as one that holds no message, and an
    // estimate that is cancelled leaves it without an estimate.
    void Run(WorkProgress& progress);

private:
    void DrawSearchAndEstimate(WorkProgress& progress, RandomXPlan* plan, QImage spare);
    void ForgetFound() noexcept;
};

} // namespace velmoran
