#pragma once
// While a command works, a line on standard error that says what it is doing and how far it has
// come, redrawn a few times a second; only when standard error is a terminal. The line is erased
// when the work ends, so whatever follows starts on a clean line.

#include "cli_io.h"

#include "work_progress.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmoran {

class TerminalProgress {
public:
    // status() runs on the drawing thread: it may read only what is safe to read while the work
    // runs, such as a WorkProgress.
    TerminalProgress(const CliIo& io, std::string command, std::function<std::string()> status);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

private:
    void Draw();

    std::ostream& err_;
    const std::string command_;
    const std::function<std::string()> status_;
    const std::function<std::size_t()> columns_; // the terminal's width, read at each draw
    std::size_t drawn_ = 0;                       // the columns the line drawn last takes
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread drawer_;
};

// Work in stages with names for the user ("reading in.png"), shown as "NAME NN%".
class StagedProgress {
public:
    StagedProgress(const CliIo& io, std::string command, std::vector<std::string> stages);
    WorkProgress& Work() { return work_; }
    void Begin(std::size_t stage) { work_.BeginStage(static_cast<int>(stage)); }

private:
    std::string Status() const;

    WorkProgress work_;
    const std::vector<std::string> stages_;
    TerminalProgress shown_; // last: it stops drawing before what it reads goes
};

// "NN%" of a fraction, rounded down so that 100% means done.
std::string PercentText(double fraction);

} // namespace velmoran
