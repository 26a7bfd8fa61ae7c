#include "picture_opening.h"

#include "picture_detectability.h"
#include "picture_stage.h"

#include "bit_plane_view.h"
#include "picture_bands.h"
#include "picture_error.h"
#include "picture_files.h"
#include "secure_wipe.h"
#include "side_by_side.h"

#include <atomic>
#include <cstdint>

namespace velmoran {
namespace {

// The bar of the search's own stage, for a search that starts before its stage does: what it
// counts before then is shown once the stage begins.
class SearchStageBar {
public:
    explicit SearchStageBar(WorkProgress& whole) : whole_(whole) {}

    // The search's stage has begun; the bar shows the search from now on.
    void Start(double searched)
    {
        whole_.AddTotal(kUnits);
        started_.store(true);
        Show(searched);
    }

    // On the search's threads, after each of its steps.
    void Show(double searched) noexcept
    {
        if (!started_.load())
            return;
        const auto shown = static_cast<std::uint64_t>(searched * static_cast<double>(kUnits));
        std::uint64_t reported = reported_.load();
        while (shown > reported && !reported_.compare_exchange_weak(reported, shown)) {
        }
        if (shown > reported)
            whole_.Count(shown - reported);
    }

private:
    static constexpr std::uint64_t kUnits = 1000;
    WorkProgress& whole_;
    std::atomic<bool> started_{false};
    std::atomic<std::uint64_t> reported_{0};
};

} // namespace

PictureOpening::~PictureOpening()
{
    SecureWipe(key.data(), key.size());
    ForgetFound();
}

void PictureOpening::Run(WorkProgress& progress)
{
    BeginStage(progress, PictureStage::ReadingPicture);
    try {
        picture = LoadPicture(file_name, progress);
    } catch (const PictureError& failure) {
        error = QString::fromUtf8(failure.what());
        return;
    }
    // An opening that stops drops what it read at once: the picture shown before may have to be
    // drawn again, and must find the memory for that.
    try {
        if (before_drawing)
            before_drawing(progress);
        DrawSearchAndEstimate(progress);
    } catch (...) {
        picture = QImage();
        view = QImage();
        throw;
    }
}

void PictureOpening::DrawSearchAndEstimate(WorkProgress& progress)
{
    BeginStage(progress, PictureStage::DrawingCovertImage);
    view = CopyPicture(picture, progress);
    // The search only reads the picture, and its "Random X" attempt keeps one core busy while
    // the other has little to do: the view is drawn beside it. A cancel while the view is drawn
    // stops both and the opening; a cancel after that stops only the search.
    WorkProgress searching(progress, 0); // cancelled with the opening; its bar is SearchStageBar's
    SearchStageBar searchBar(progress);
    searching.SetStepListener([&](const WorkProgress& search) { searchBar.Show(search.Fraction()); });
    RunSideBySide(
        [&] {
            try {
                found = SearchForMessage(picture, key, searching);
            } catch (const WorkCancelled&) {
            }
        },
        [&] {
            RenderBitPlanes(planes.red, planes.green, planes.blue, planes.colour, view, progress);
            try {
                BeginStage(progress, PictureStage::LookingForMessage);
                searchBar.Start(searching.Fraction());
            } catch (const WorkCancelled&) {
            }
        });
    searchBar.Show(1.0); // the search has ended
    // A search that is stopped leaves the picture as one that holds no message.
    if (progress.Cancelled())
        ForgetFound();
    estimate = EstimateUnlessStopped(picture, progress);
}

void PictureOpening::ForgetFound() noexcept
{
    if (found)
        SecureWipe(found->message.bytes.data(), found->message.bytes.size());
    found.reset();
}

} // namespace velmoran
