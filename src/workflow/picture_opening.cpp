#include "picture_opening.h"

#include "picture_detectability.h"
#include "picture_stage.h"

#include "bit_plane_view.h"
#include "picture_error.h"
#include "picture_files.h"
#include "random_x_plan.h"
#include "secure_wipe.h"
#include "side_by_side.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace velmoran {
namespace {

// The "Random X" walk is drawn ahead for pictures of 16 megapixels and more, whose search at
// capacity takes about as long as their decoding; a smaller picture's takes a fraction of a
// second. The plan may take 128 MB, nearly all of the walk of a 24-megapixel picture's longest
// message (134 MB), inside the constant share of what opening may take beside the picture and
// its view.
constexpr std::int64_t kPlannedPixels = std::int64_t{1} << 24;
constexpr std::size_t kPlanBudgetBytes = std::size_t{128} << 20;

// The bar of a stage whose work may start before the stage does: what the work counts before
// then is shown once the stage begins.
class EarlyStageBar {
public:
    // The work counts into `part` (a part of `whole` that fills none of its bar itself).
    EarlyStageBar(WorkProgress& whole, WorkProgress& part) : whole_(whole)
    {
        part.SetStepListener([this](const WorkProgress& work) { Show(work.Fraction()); });
    }

    // The stage has begun; the bar shows the work from now on.
    void Start(double done)
    {
        whole_.AddTotal(kUnits);
        started_.store(true);
        Show(done);
    }

    // On the work's threads, after each of its steps.
    void Show(double done) noexcept
    {
        if (!started_.load())
            return;
        const auto shown = static_cast<std::uint64_t>(done * static_cast<double>(kUnits));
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
    // The search's "Random X" walk needs only the key and the picture's size: the other core,
    // idle while the file is decoded on this one, draws it ahead from the moment the header is
    // read. Whatever happens, it stops and lets go of its memory when the opening ends.
    std::optional<RandomXPlan> plan;
    const auto planWalk = [&](int width, int height) {
        if (PictureWorkThreads() >= 2 && std::int64_t{width} * height >= kPlannedPixels)
            plan.emplace(width, height, key.data(), kPlanBudgetBytes);
    };
    try {
        picture = LoadPicture(file_name, progress, planWalk);
    } catch (const PictureError& failure) {
        error = QString::fromUtf8(failure.what());
        return;
    }
    // An opening that stops drops what it read at once: the picture shown before may have to be
    // drawn again, and must find the memory for that.
    try {
        QImage spare = before_drawing ? before_drawing(progress) : QImage();
        DrawSearchAndEstimate(progress, plan ? &*plan : nullptr, std::move(spare));
    } catch (...) {
        picture = QImage();
        view = QImage();
        throw;
    }
}

void PictureOpening::DrawSearchAndEstimate(WorkProgress& progress, RandomXPlan* plan, QImage spare)
{
    BeginStage(progress, PictureStage::DrawingCovertImage);
    // The search and the estimate only read the picture. The search starts at once beside the
    // view: usually it ends after a few pixels, but its "Random X" attempt may keep one core
    // busy for as long as the decoding took. Whichever side is free first makes the estimate.
    // Each stage still begins in its order, and a part that ran ahead is shown when its stage
    // begins. A cancel while the view is drawn stops all and the opening; one after that stops
    // the search and the estimate, and one once the search has ended stops the estimate alone.
    WorkProgress searching(progress, 0); // cancelled with the opening; its bar is its EarlyStageBar's
    EarlyStageBar searchBar(progress, searching);
    WorkProgress estimating(progress, 0);
    EarlyStageBar estimateBar(progress, estimating);
    std::optional<DetectabilityEstimate> estimated;
    std::atomic<bool> estimateTaken{false};
    const auto estimateUnlessTaken = [&] {
        if (!estimateTaken.exchange(true))
            estimated = EstimatePictureDetectability(picture, estimating);
    };
    RunSideBySide(
        [&] {
            try {
                found = SearchForMessage(picture, key, searching, plan);
            } catch (const WorkCancelled&) {
            }
            try {
                estimateUnlessTaken();
            } catch (const WorkCancelled&) {
            }
        },
        [&] {
            view = BitPlaneView(planes.red, planes.green, planes.blue, planes.colour, picture, progress, std::move(spare));
            try {
                BeginStage(progress, PictureStage::LookingForMessage);
                searchBar.Start(searching.Fraction());
                estimateUnlessTaken();
            } catch (const WorkCancelled&) {
            }
        });
    searchBar.Show(1.0); // the search has ended
    // A search that is stopped leaves the picture as one that holds no message.
    if (progress.Cancelled())
        ForgetFound();
    try {
        BeginStage(progress, PictureStage::AnalysingPicture);
        estimateBar.Start(estimating.Fraction());
        progress.ThrowIfCancelled(); // a cancel at the bar's one step stops the stage as any step does
        estimate = estimated;
    } catch (const WorkCancelled&) {
    }
}

void PictureOpening::ForgetFound() noexcept
{
    if (found)
        SecureWipe(found->message.bytes.data(), found->message.bytes.size());
    found.reset();
}

} // namespace velmoran
