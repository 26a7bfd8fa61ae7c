#pragma once
// The streams and context a command works with, and the small reading and writing steps every
// command shares.

#include "cli_context.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace velmoran {

struct CliIo {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    const CliContext& context;
};

// At most limit + 1 bytes of the stream, so that a caller can tell "too long" without reading
// a endless pipe to its end.
std::string ReadAtMost(std::istream& in, std::size_t limit);

// Refuses (unreadable), as "NAME: why", a file that cannot be opened or is not a regular file,
// in the same words for every kind of input file.
void CheckInputFile(const std::string& path);

// The same from a regular file; CliFailure (unreadable) naming the file when it cannot be read.
std::string ReadFileAtMost(const std::string& path, std::size_t limit);

// A message of the program (lines separated by CR LF) as one line of a terminal.
std::string OneLine(std::string_view message);

// Writes text that a picture or a decryption gave, or a name: on a terminal, unless the user
// asked for the bytes as they are (raw), with every control character escaped, so that the
// terminal shows the text and never obeys it.
void WriteShownText(const CliIo& io, std::string_view text, bool raw);

// The program's messages as terminal lines: CR LF becomes LF.
std::string TerminalLines(std::string_view message);

} // namespace velmoran
