#pragma once
// The cues a command works with: those of a saved state (--state FILE, refused when incomplete
// unless --partial-state), or a freshly started window's, with the phrase typed in their place
// (--ask-phrase). Secrets never come from the command line, where other users could read them.

#include "cli_io.h"
#include "command_line.h"

#include "hash_phrase.h"

#include <cstdint>
#include <span>

namespace velmoran {

inline constexpr std::string_view kAskPhraseFlag = "--ask-phrase";

// Whether the command line names cues of its own (a state or a phrase to ask for).
bool NamesCues(const CommandLine& line);

// The key block the window holds after loading the state and typing the phrase. Warns on
// standard error when the state file can be read by other users. Throws CliFailure.
void CueKeyBlock(const CommandLine& line, CliIo& io, std::span<std::uint8_t, kKeyBlockBytes> key);

} // namespace velmoran
