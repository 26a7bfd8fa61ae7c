#pragma once
// Reading and writing a state text file. The text holds the common phrase and the ticked cues,
// so a written file is readable by its owner only, and a failed write leaves the old file as it
// was. Reading refuses anything that is not a regular file of sensible size before opening it.

#include <QString>

#include <filesystem>
#include <optional>
#include <string_view>

#include "secret_string.h"

namespace velmoran {

enum class StateFileFault { None, Missing, NotRegular, TooLarge, Unreadable };

struct StateFileRead {
    SecretString bytes;
    QString error;                         // the message naming the file; empty when it was read
    StateFileFault fault = StateFileFault::None;
    int error_number = 0;                  // the system's reason when Missing or Unreadable
    bool readable_by_others = false;       // the group or others may read the file, phrase and all
};

// path is the name as the system knows it, bytes that need not be UTF-8. The file is looked at
// once, through the descriptor it is read from.
StateFileRead ReadStateFile(const std::filesystem::path& path);

// The reason the file could not be written, or nothing.
std::optional<QString> WriteStateFile(const QString& path, std::string_view bytes);

} // namespace velmoran
