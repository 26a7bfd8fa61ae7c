#include "terminal_progress.h"

#include "file_path.h"

#include <chrono>
#include <cmath>
#include <ostream>

namespace velmoran {

TerminalProgress::TerminalProgress(const CliIo& io, std::string command, std::function<std::string()> status)
    : err_(io.err), command_(std::move(command)), status_(std::move(status))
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
    const std::string line = ReadableText("velmoran-cli: " + command_ + ": " + status_());
    // Blanks wipe what is left of a longer line drawn before.
    const std::size_t blanks = drawn_ > line.size() ? drawn_ - line.size() : 0;
    err_ << '\r' << line << std::string(blanks, ' ') << std::flush;
    drawn_ = line.size();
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
