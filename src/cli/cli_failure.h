#pragma once
// How a command ends when it cannot do its job: the exit status and the one line for standard
// error. Thrown from deep inside a command and turned into that line by RunCli.

#include <stdexcept>
#include <string>
#include <string_view>

namespace velmoran {

// The exit statuses of every command; find adds that 1 means some picture held no message.
enum ExitStatus : int {
    kExitSuccess = 0,
    kExitRefused = 1,    // the job was refused or failed: message too big, wrong cues, output exists
    kExitUsage = 2,      // the command line is wrong
    kExitUnreadable = 3, // an input file is missing, damaged or not what it should be
};

class CliFailure : public std::runtime_error {
public:
    CliFailure(ExitStatus status, const std::string& line) : std::runtime_error(line), status_(status) {}
    ExitStatus Status() const noexcept { return status_; }

private:
    ExitStatus status_;
};

// Why a command failed whose results could not all be written (a full disk, a closed pipe).
inline constexpr std::string_view kCannotWriteStandardOutput = "cannot write standard output";

// A line about a file: "NAME: what".
std::string AboutFile(const std::string& name, const std::string& what);

} // namespace velmoran
