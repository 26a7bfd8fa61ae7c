#include "secret_text.h"

#include <QByteArray>

namespace velmoran {

SecretString SecretUtf8(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    SecretString secret(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    SecureWipe(utf8.data(), static_cast<std::size_t>(utf8.size()));
    return secret;
}

QString QStringOfSecret(std::string_view secret)
{
    return QString::fromUtf8(secret.data(), static_cast<qsizetype>(secret.size()));
}

void WipeQString(QString& text)
{
    // data() detaches first, so a copy shared with a widget is left alone.
    SecureWipe(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    text.clear();
}

} // namespace velmoran
