#pragma once
// How far a long piece of work on a picture has come, and the user's wish to stop it. The work
// runs on a worker thread and looks at the wish only where stopping leaves nothing half done:
// it then throws WorkCancelled, and whatever it was building is dropped on the way out. The
// window reads the counts from its own thread to draw a bar. Every pass looks at the wish at
// least every few milliseconds of its work, so that a cancel takes effect at once.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace velmoran {

class WorkCancelled final : public std::exception {
public:
    const char* what() const noexcept override { return "The work was cancelled."; }
};

class WorkProgress {
public:
    // Told, on the worker thread, each time a stage begins; before the cancel check, so that
    // whoever listens can still cancel the stage that starts.
    using StageListener = std::function<void(int stage)>;
    // Told, on the thread that does the work, after each step is counted and before the cancel
    // check that follows it; tests cancel there to stop work in the middle of a pass, and
    // watch the bar.
    using StepListener = std::function<void(const WorkProgress&)>;

    WorkProgress() = default;
    // A part of `whole` that can also be stopped on its own: cancelled whenever the whole is.
    // It fills `share` units of the whole's bar, however many units of its own it counts, so
    // parts whose sizes become known only as they run still make a bar that never goes back.
    // Make every part of a stage before any of them counts.
    WorkProgress(WorkProgress& whole, std::uint64_t share) : whole_(&whole), share_(share)
    {
        whole.AddTotal(share);
    }
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    void Cancel() noexcept { cancelled_.store(true, std::memory_order_relaxed); }
    bool Cancelled() const noexcept
    {
        return cancelled_.load(std::memory_order_relaxed) || (whole_ != nullptr && whole_->Cancelled());
    }
    void ThrowIfCancelled() const
    {
        if (Cancelled())
            throw WorkCancelled();
    }

    // Set before the work starts; not while it runs.
    void SetStageListener(StageListener listener) { listener_ = std::move(listener); }
    void SetStepListener(StepListener listener) { step_listener_ = std::move(listener); }

    // A new stage with nothing of nothing done yet.
    void BeginStage(int stage)
    {
        done_.store(0, std::memory_order_relaxed);
        total_.store(0, std::memory_order_relaxed);
        stage_.store(stage, std::memory_order_relaxed);
        if (listener_)
            listener_(stage);
        ThrowIfCancelled();
    }
    int Stage() const noexcept { return stage_.load(std::memory_order_relaxed); }

    // More units of work became known.
    void AddTotal(std::uint64_t units) noexcept { total_.fetch_add(units, std::memory_order_relaxed); }

    // Units done; a cancellation point.
    void Advance(std::uint64_t units)
    {
        Count(units);
        ThrowIfCancelled();
    }

    // Units done, without the cancellation point: for code that must not throw, such as a
    // read called from inside a decoder, which looks at Cancelled() instead.
    void Count(std::uint64_t units) noexcept
    {
        done_.fetch_add(units, std::memory_order_relaxed);
        if (whole_ != nullptr)
            CountIntoWhole();
        if (step_listener_)
            step_listener_(*this);
    }

    // Of the current stage, 0 to 1; 0 while its size is not known.
    double Fraction() const noexcept
    {
        const std::uint64_t total = total_.load(std::memory_order_relaxed);
        const std::uint64_t done = done_.load(std::memory_order_relaxed);
        return total == 0 ? 0.0 : static_cast<double>(std::min(done, total)) / static_cast<double>(total);
    }

private:
    // Moves the whole's bar to this part's share of it; two threads may count into one part.
    void CountIntoWhole() noexcept
    {
        const std::uint64_t shown = static_cast<std::uint64_t>(Fraction() * static_cast<double>(share_));
        std::uint64_t reported = reported_.load(std::memory_order_relaxed);
        while (shown > reported && !reported_.compare_exchange_weak(reported, shown, std::memory_order_relaxed)) {
        }
        if (shown > reported)
            whole_->Count(shown - reported);
    }

    WorkProgress* const whole_ = nullptr;
    const std::uint64_t share_ = 0;
    std::atomic<std::uint64_t> reported_{0}; // of share_, already counted into the whole
    StageListener listener_;
    StepListener step_listener_;
    std::atomic<bool> cancelled_{false};
    std::atomic<int> stage_{0};
    std::atomic<std::uint64_t> done_{0};
    std::atomic<std::uint64_t> total_{0};
};

} // namespace velmoran
