#pragma once
// Work on a worker thread that needs a widget's thread to do something first, such as letting
// go of a picture it shows, asks it here and waits.

#include "work_progress.h"

#include <QObject>

#include <functional>

namespace velmoran {

// Runs call on context's thread and returns once it has run. Throws WorkCancelled when progress
// is cancelled first: the thread may be waiting for this work to stop. A call that has not run
// by then runs later, or not at all once context is gone.
void CallOnThreadOf(QObject& context, std::function<void()> call, const WorkProgress& progress);

} // namespace velmoran
