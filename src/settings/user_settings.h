#pragma once
// The per-user settings file, ~/.config/Velmoran/Velmoran.conf ($XDG_CONFIG_HOME if set). It is
// the user's own file: the program reads FallbackKeyPhrase from it and adds only the folders of
// its file dialogs, line by line, leaving every other line as the user wrote it.

#include <QString>

namespace velmoran {

QString UserSettingsPath();

} // namespace velmoran
