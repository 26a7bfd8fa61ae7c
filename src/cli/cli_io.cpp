#include "cli_io.h"

#include "cli_failure.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <sys/stat.h>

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

std::string AboutFile(const std::string& name, const std::string& what)
{
    // Many messages of the picture and state files name the file already.
    if (what.find(name) != std::string::npos)
        return what;
    return name + ": " + what;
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
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        throw CliFailure(kExitUnreadable, AboutFile(path, std::strerror(errno)));
    // A FIFO or device could block or never end.
    if (!S_ISREG(info.st_mode))
        throw CliFailure(kExitUnreadable, AboutFile(path, "not a regular file"));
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
