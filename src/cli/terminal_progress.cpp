#include "terminal_progress.h"

#include "terminal_width.h"

#include "file_path.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>

namespace velmoran {

TerminalProgress::TerminalProgress(const CliIo& io, std::string command, std::function<std::string()> status)
    : err_(io.err), command_(std::move(command)), status_(std::move(status)), columns_(io.context.error_columns)
{
    if (!io.context.error_is_terminal)
        return;
    Draw(); // at once, so that even short work says what it did
    drawer_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::milliseconds(200), [this] { return stopping_; }))
            Draw();
    });
}

TerminalProgress::~TerminalProgress()
{
    if (!drawer_.joinable())
        return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    drawer_.join();
    err_ << '\r' << std::string(drawn_, ' ') << '\r' << std::flush;
}

void TerminalProgress::Draw()
{
    // The status names files, and a name may hold escape sequences: shown, never obeyed.
    const std::size_t columns = columns_ ? columns_() : 0;
    const std::string line = FittedToColumns(ReadableText("velmoran-cli: " + command_ + ": " + status_()), columns);
    // Blanks wipe what is left of a longer line drawn before, within the row.
    const std::size_t shown = ColumnsOf(line);
    std::size_t blanks = drawn_ > shown ? drawn_ - shown : 0;
    if (columns > 0)
        blanks = std::min(blanks, columns - 1 - shown); // a fitted line is shorter than the row
    err_ << '\r' << line << std::string(blanks, ' ') << std::flush;
    drawn_ = shown;
}

StagedProgress::StagedProgress(const CliIo& io, std::string command, std::vector<std::string> stages)
    : stages_(std::move(stages)), shown_(io, std::move(command), [this] { return Status(); })
{
}

std::string StagedProgress::Status() const
{
    const auto stage = static_cast<std::size_t>(work_.Stage());
    const std::string& name = stage < stages_.size() ? stages_[stage] : stages_.front();
    return name + " " + PercentText(work_.Fraction());
}

std::string PercentText(double fraction)
{
    return std::to_string(static_cast<int>(std::floor(fraction * 100))) + "%";
}

} // namespace velmoran
