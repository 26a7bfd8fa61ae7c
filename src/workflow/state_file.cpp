#include "state_file.h"

#include "atomic_file_write.h"
#include "state_text_check.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

namespace velmoran {

StateFileRead ReadStateFile(const QString& path)
{
    const QFileInfo info(path);
    // A FIFO or device would block the reader or never end; only a regular file can be a state.
    if (!info.exists())
        return {{}, QStringLiteral("The file %1 does not exist.").arg(path)};
    if (!info.isFile())
        return {{}, QStringLiteral("%1 is not a regular file.").arg(path)};
    if (info.size() > static_cast<qint64>(kMaxStateTextBytes))
        return {{}, QStringLiteral("%1 is too large to be a state text.").arg(path)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("Cannot read %1:\r\n%2").arg(path, file.errorString())};
    const QByteArray data = file.read(static_cast<qint64>(kMaxStateTextBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("Cannot read %1:\r\n%2").arg(path, file.errorString())};
    return {data.toStdString(), {}};
}

std::optional<QString> WriteStateFile(const QString& path, const std::string& bytes)
{
    // The text holds the common phrase: only its owner may read it.
    if (const std::optional<QString> reason = WriteFileAtomically(
            path, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
            FileAccess::OwnerOnly))
        return QStringLiteral("Cannot write %1:\r\n%2").arg(path, *reason);
    return std::nullopt;
}

} // namespace velmoran
