#pragma once
// Runs one long piece of work on a picture at a time on a worker thread, so the window keeps
// repainting and answering meanwhile. The work touches no widget: it fills a result of its own,
// and the window applies that result on its own thread when the work is done. The worker runs
// nicer than the thread that starts the work, so that under load the window is served first; it
// belongs to a pool of this object's own, since a pooled thread keeps the priority it was given.

#include "work_progress.h"

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>

#include <exception>
#include <functional>
#include <memory>

namespace velmoran {

class PictureWork final : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(WorkProgress&)>;
    using Apply = std::function<void()>;

    explicit PictureWork(QObject* parent = nullptr);
    // Cancels the work that runs and waits for it: no work outlives its window.
    ~PictureWork() override;

    bool Running() const noexcept { return progress_ != nullptr; }

    // Runs work(progress) on a worker thread, then apply() on this thread, unless the work
    // stopped with WorkCancelled. Any other exception of the work is thrown again on this
    // thread, in apply's place. Does nothing while other work runs.
    void Start(Work work, Apply apply);

    // Asks the running work to stop at its next safe point.
    void Cancel() noexcept;
    // Cancels and waits; the result of the work is dropped, nothing is applied.
    void CancelAndWait();

    // Of the running work; nullptr when none runs.
    const WorkProgress* Progress() const noexcept { return progress_.get(); }

    // Told on the worker thread each time a stage of later work begins; tests cancel there.
    void SetStageListener(WorkProgress::StageListener listener) { stage_listener_ = std::move(listener); }
    // Told on a worker thread after each step of later work.
    void SetStepListener(WorkProgress::StepListener listener) { step_listener_ = std::move(listener); }

signals:
    void Started();
    // After the result was applied, or dropped.
    void Finished();

private:
    void Done();

    QThreadPool pool_;
    QFutureWatcher<void> watcher_;
    std::unique_ptr<WorkProgress> progress_;
    Apply apply_;
    std::exception_ptr error_;
    bool cancelled_ = false;
    WorkProgress::StageListener stage_listener_;
    WorkProgress::StepListener step_listener_;
};

} // namespace velmoran
