#pragma once
// The window's long work on a picture runs on a worker thread: a benchmark that presses a
// button waits for the work, and its result, before it reads the clock.

#include "velmoran_main_form.h"

#include <QEventLoop>

#include <chrono>

namespace velmoran::bench {

inline void AwaitPictureWork(TVelmoranMainForm& form)
{
    if (!form.PictureWorkRunning())
        return;
    QEventLoop loop;
    QObject::connect(&form, &TVelmoranMainForm::PictureWorkFinished, &loop, &QEventLoop::quit);
    loop.exec();
}

// Work spread over threads is timed by the wall clock; the thread clock would see one of them.
inline double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace velmoran::bench
