/*
 * Queues a call to another object's thread and polls a semaphore until it has run, looking for a
 * cancel between polls.
 */
#include "call_on_thread.h"

#include <QMetaObject>
#include <QSemaphore>

#include <memory>

namespace velmoran {

void CallOnThreadOf(QObject& context, std::function<void()> call, const WorkProgress& progress)
{
    // Shared with the queued call, which may still release it after a cancel has thrown out of
    // this function.
    auto ran = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(&context, [call = std::move(call), ran] {
        call();
        ran->release();
    }, Qt::QueuedConnection);
    // A cancel is seen within one wait.
    constexpr int kWaitMs = 10;
    while (!ran->tryAcquire(1, kWaitMs))
        progress.ThrowIfCancelled();
}

} // namespace velmoran
