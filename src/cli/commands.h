#pragma once
// The commands of velmoran-cli. Each takes the arguments after its name, and returns its exit
// status or throws CliFailure.

#include "cli_io.h"

#include <span>
#include <string>

namespace velmoran {

int PasswordCommand(std::span<const std::string> args, CliIo& io);
int EncryptCommand(std::span<const std::string> args, CliIo& io);
int DecryptCommand(std::span<const std::string> args, CliIo& io);
int HideCommand(std::span<const std::string> args, CliIo& io);
int FindCommand(std::span<const std::string> args, CliIo& io);
int ClearCommand(std::span<const std::string> args, CliIo& io);
int PlanesCommand(std::span<const std::string> args, CliIo& io);
int AnalyseCommand(std::span<const std::string> args, CliIo& io);

} // namespace velmoran
