#include "folder_memory.h"

#include "ini_line_edit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include <algorithm>

namespace velmoran {
namespace {

const QString kGroup = QStringLiteral("FileDialogFolders");

// A settings file is small; anything larger is not one the program should rewrite.
constexpr qint64 kMaxSettingsBytes = 1 << 20;

bool HasControlCharacters(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

} // namespace

FolderMemory::FolderMemory(QString settings_path) : settings_path_(std::move(settings_path)) {}

QString FolderMemory::Folder(const QString& key) const
{
    const QSettings settings(settings_path_, QSettings::IniFormat);
    const QString folder = settings.value(kGroup + '/' + key).toString();
    return QFileInfo(folder).isDir() ? folder : QString();
}

void FolderMemory::Remember(const QString& key, const QString& chosen_file) const
{
    const QString folder = QFileInfo(chosen_file).absolutePath();
    // A line break in a folder name would end the line; such a folder is simply not kept.
    if (HasControlCharacters(folder) || folder == Folder(key))
        return;
    QByteArray text;
    const QFileInfo info(settings_path_);
    if (info.exists()) {
        QFile file(settings_path_);
        if (!info.isFile() || info.size() > kMaxSettingsBytes || !file.open(QIODevice::ReadOnly))
            return;
        text = file.readAll();
    }
    QDir().mkpath(info.absolutePath());
    QSaveFile file(settings_path_);
    if (!file.open(QIODevice::WriteOnly))
        return;
    if (!info.exists())
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(WithIniValue(text, kGroup, key, folder));
    file.commit();
}

} // namespace velmoran
