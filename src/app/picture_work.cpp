/*
 * Runs a caller's function on a one-thread pool and brings its outcome back to the thread that
 * started it. Start fills progress_, whose presence is what Running() tests; the worker records a
 * stop in cancelled_ or a failure in error_, and Done or CancelAndWait empties progress_ once the
 * future has finished.
 */
#include "picture_work.h"

#include "thread_priority.h"

#include <QtConcurrent/QtConcurrentRun>

namespace velmoran {

PictureWork::PictureWork(QObject* parent) : QObject(parent)
{
    pool_.setMaxThreadCount(1);
    connect(&watcher_, &QFutureWatcher<void>::finished, this, &PictureWork::Done);
}

PictureWork::~PictureWork() { CancelAndWait(); }

void PictureWork::Start(Work work, Apply apply)
{
    if (Running())
        return;
    progress_ = std::make_unique<WorkProgress>();
    progress_->SetStageListener(stage_listener_);
    progress_->SetStepListener(step_listener_);
    apply_ = std::move(apply);
    error_ = nullptr;
    cancelled_ = false;
    // The work's outcome goes to members that this thread reads only once the future has
    // finished, which orders the two.
    const int nice = PictureWorkNice(ThisThreadNice());
    // The lambda holds a bare pointer to the progress, so progress_ must stay alive until the
    // future finishes. Exceptions of the work are caught here and kept for Done.
    watcher_.setFuture(QtConcurrent::run(&pool_, [this, nice, work = std::move(work), progress = progress_.get()] {
        NiceThisThreadTo(nice);
        try {
            work(*progress);
        } catch (const WorkCancelled&) {
            cancelled_ = true;
        } catch (...) {
            error_ = std::current_exception();
        }
    }));
    emit Started();
}

void PictureWork::Cancel() noexcept
{
    if (progress_)
        progress_->Cancel();
}

void PictureWork::CancelAndWait()
{
    if (!Running())
        return;
    progress_->Cancel();
    watcher_.disconnect(this);
    watcher_.waitForFinished();
    connect(&watcher_, &QFutureWatcher<void>::finished, this, &PictureWork::Done);
    progress_.reset();
    apply_ = nullptr;
    error_ = nullptr;
    emit Finished();
}

void PictureWork::Done()
{
    // Reset before apply runs, so Running() is already false inside it.
    progress_.reset();
    const Apply apply = std::move(apply_);
    apply_ = nullptr;
    const std::exception_ptr error = std::exchange(error_, nullptr);
    // Finished is told on every path, also when the result's error escapes from here.
    struct TellFinished {
        PictureWork* work;
        ~TellFinished() { emit work->Finished(); }
    } tell{this};
    if (error)
        std::rethrow_exception(error);
    // A Cancel that comes too late for the work to throw WorkCancelled leaves cancelled_ false,
    // and the result is still applied.
    if (!cancelled_ && apply)
        apply();
}

} // namespace velmoran
