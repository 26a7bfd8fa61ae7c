#include "fallback_key_phrase.h"
#include "user_settings.h"

#include <QSettings>

namespace velmoran {

std::string ReadFallbackKeyPhrase()
{
    const QSettings settings(UserSettingsPath(), QSettings::IniFormat);
    return settings
        .value(QStringLiteral("Steganography/FallbackKeyPhrase"), QString::fromLatin1(kShippedFallbackKeyPhrase))
        .toString()
        .toStdString();
}

} // namespace velmoran
