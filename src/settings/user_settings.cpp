/*
 * Appends a fixed relative path to the platform's per-user configuration folder; nothing is
 * created here.
 */
#include "user_settings.h"

#include <QStandardPaths>

namespace velmoran {

QString UserSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Velmoran/Velmoran.conf");
}

} // namespace velmoran
