#include "fallback_key_phrase.h"
#include "user_settings.h"

#include <QFile>
#include <QSettings>

namespace velmoran {
namespace {

const QString kGroup = QStringLiteral("Steganography");
const QString kKey = QStringLiteral("FallbackKeyPhrase");

// The value as it stands on its line. QSettings reads an unquoted value holding commas as a
// list and drops the blanks around each comma; the phrase must be the text the user wrote, or
// pictures would be keyed by another phrase without a word.
QString ValueAsWritten(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool in_group = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            in_group = line == u'[' + kGroup + u']';
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (in_group && equals > 0 && line.left(equals).trimmed() == kKey)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

} // namespace

SecretString ReadFallbackKeyPhrase()
{
    // QSettings and the QStrings on the way hold copies of their own; the one kept is wiped.
    const QString path = UserSettingsPath();
    const QSettings settings(path, QSettings::IniFormat);
    const QVariant value = settings.value(kGroup + u'/' + kKey, QString::fromLatin1(kShippedFallbackKeyPhrase));
    QByteArray utf8 = (value.typeId() == QMetaType::QStringList ? ValueAsWritten(path) : value.toString()).toUtf8();
    SecretString phrase(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    SecureWipe(utf8.data(), static_cast<std::size_t>(utf8.size()));
    return phrase;
}

} // namespace velmoran
