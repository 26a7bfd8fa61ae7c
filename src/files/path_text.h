#pragma once
// File names through Qt without loss. Qt holds names as text and turns bytes that are not UTF-8
// into U+FFFD, after which no call can find the file. A name that has to travel as a QString (a
// command-line argument, a dropped file, the file-name field) is therefore held with each such
// byte as the lone surrogate U+DC00 + byte, as Python's "surrogateescape" does: no decoded name
// holds one, and the bytes come back exactly.

#include <QString>

#include <filesystem>
#include <string_view>

namespace velmoran {

// The name's bytes as text: UTF-8 decoded, any other byte kept as U+DC80 to U+DCFF.
QString TextOfPath(std::string_view bytes);

// The bytes the system knows a name by: the kept bytes as they were, the rest as LocalPath
// encodes it.
std::filesystem::path PathOfText(const QString& text);

} // namespace velmoran
