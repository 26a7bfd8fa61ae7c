#include "cli_io.h"

#include "cli_failure.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <istream>
#include <sys/stat.h>
#include <unistd.h>

namespace velmoran {
namespace {

std::string Replaced(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        result.append(text.substr(start, at - start));
        result.append(to);
        start = at + from.size();
    }
    result.append(text.substr(start));
    return result;
}

} // namespace

// The name always comes first, also where the reason repeats it: a name can be any word, so no
// search of the reason can tell whether it names the file.
std::string AboutFile(const std::string& name, const std::string& what) { return name + ": " + what; }

void CheckInputFile(const std::string& path)
{
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw CliFailure(kExitUnreadable, AboutFile(path, std::strerror(errno)));
    struct stat info {};
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    close(fd);
    // A FIFO or device could block or never end.
    if (!regular)
        throw CliFailure(kExitUnreadable, AboutFile(path, "not a regular file"));
}

std::string ReadAtMost(std::istream& in, std::size_t limit)
{
    std::string bytes;
    char chunk[65536];
    while (bytes.size() <= limit && in.read(chunk, sizeof chunk).gcount() > 0)
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > limit + 1)
        bytes.resize(limit + 1);
    return bytes;
}

std::string ReadFileAtMost(const std::string& path, std::size_t limit)
{
    CheckInputFile(path);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw CliFailure(kExitUnreadable, AboutFile(path, std::strerror(errno)));
    std::string bytes = ReadAtMost(file, limit);
    if (file.bad())
        throw CliFailure(kExitUnreadable, AboutFile(path, "cannot be read"));
    return bytes;
}

std::string OneLine(std::string_view message) { return Replaced(message, "\r\n", " "); }

std::string TerminalLines(std::string_view message) { return Replaced(message, "\r\n", "\n"); }

} // namespace velmoran
