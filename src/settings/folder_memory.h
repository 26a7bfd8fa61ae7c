#pragma once
// The folder each file dialog was last used in, kept between uses and between runs in the
// [FileDialogFolders] group of the per-user settings file. Only the folder is kept, never the
// file name: a picture's name can say what it hides.

#include <QString>

namespace velmoran {

class FolderMemory {
public:
    explicit FolderMemory(QString settings_path);

    // The folder last remembered under the key, or an empty text when there is none or it is gone.
    QString Folder(const QString& key) const;

    // Remembers the folder of a chosen file. The settings file is read again and only this key's
    // line is written, so edits the user made meanwhile stay; a file that cannot be written is
    // left alone, since a forgotten folder costs nothing.
    void Remember(const QString& key, const QString& chosen_file) const;

private:
    QString settings_path_;
};

} // namespace velmoran
