/*
 * Reads a key phrase from the user's stored settings, with the built-in phrase as default when no
 * entry exists.
 */
#include "fallback_key_phrase.h"

#include <QSettings>

namespace velmoran {

std::string ReadFallbackKeyPhrase()
{
    const QSettings settings(QStringLiteral("Velmoran"), QStringLiteral("Velmoran"));
    return settings
        .value(QStringLiteral("Steganography/FallbackKeyPhrase"), QString::fromLatin1(kShippedFallbackKeyPhrase))
        .toString()
        .toStdString();
}

} // namespace velmoran
