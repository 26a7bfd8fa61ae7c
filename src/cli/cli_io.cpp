#include "cli_io.h"

#include "cli_failure.h"
#include "secret_input.h"
#include "terminal_text.h"

#include "file_descriptor.h"
#include "file_path.h"
#include "wipe_on_exit.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <istream>
#include <ostream>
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

// The descriptor of a regular file opened for reading. The file is checked through the
// descriptor it is then read by, so that it cannot be swapped for a pipe in between.
int OpenRegularFile(const std::string& path)
{
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw CliFailure(kExitUnreadable, AboutFile(path, std::strerror(errno)));
    struct stat info {};
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // A FIFO or device could block or never end.
    if (!regular) {
        close(fd);
        throw CliFailure(kExitUnreadable, AboutFile(path, "not a regular file"));
    }
    // Reads from a regular file wait for the disk as usual.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

std::string AboutFile(const std::string& path, const std::string& what)
{
    // The picture and state files name a file as ReadablePath shows it.
    return ReadablePath(path) + ": " + what;
}

void CheckInputFile(const std::string& path) { const FileDescriptor file(OpenRegularFile(path)); }

std::string ReadAtMost(std::istream& in, std::size_t limit)
{
    std::string bytes;
    std::array<char, 65536> chunk;
    const WipeOnExit wipe_chunk(chunk);
    while (bytes.size() <= limit && in.read(chunk.data(), chunk.size()).gcount() > 0)
        AppendWithoutCopies(bytes, std::string_view(chunk.data(), static_cast<std::size_t>(in.gcount())));
    if (in.bad())
        throw CliFailure(kExitUnreadable, "standard input cannot be read");
    if (bytes.size() > limit + 1) {
        SecureWipe(bytes.data() + limit + 1, bytes.size() - limit - 1);
        bytes.resize(limit + 1);
    }
    return bytes;
}

std::string ReadFileAtMost(const std::string& path, std::size_t limit)
{
    const FileDescriptor file(OpenRegularFile(path));
    // The message may be secret: it is read through a buffer that is wiped, not the stream's own.
    WipedInputBuffer buffer(file.Get());
    std::istream in(&buffer);
    try {
        return ReadAtMost(in, limit);
    } catch (const CliFailure&) {
        throw CliFailure(kExitUnreadable, AboutFile(path, "cannot be read"));
    }
}

std::string OneLine(std::string_view message) { return Replaced(message, "\r\n", " "); }

void WriteShownText(const CliIo& io, std::string_view text, bool raw)
{
    if (io.context.output_is_terminal && !raw)
        io.out << ShownOnTerminal(text);
    else
        io.out << text;
}

std::string TerminalLines(std::string_view message) { return Replaced(message, "\r\n", "\n"); }

} // namespace velmoran
