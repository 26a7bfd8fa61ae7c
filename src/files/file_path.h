#pragma once
// File names are bytes. A name that is not valid UTF-8 cannot pass through a QString unchanged,
// so paths travel as std::filesystem::path down to the system calls, and turn into text only
// to be shown.

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace velmoran {

// The bytes the system knows a name by, for a name that Qt (a file dialog) gives as text.
std::filesystem::path LocalPath(const QString& name);

// A name as UTF-8 text for a message: valid UTF-8 stays as it is; a byte that is not, and a
// control character, is shown as \xHH, so that out\xE9.png reads as what the disk holds.
std::string ReadablePath(const std::filesystem::path& path);
// Any text made of such names (a progress line that names a file), shown the same way.
std::string ReadableText(std::string_view bytes);

} // namespace velmoran
