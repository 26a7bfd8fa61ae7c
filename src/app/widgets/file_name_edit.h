#pragma once
// A file-name field with a browse button. Typing a name opens nothing; only a name accepted in
// the browse dialog is reported.

#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

namespace velmoran {

class FolderMemory;

class FileNameEdit : public QWidget {
    Q_OBJECT
public:
    explicit FileNameEdit(QWidget* parent = nullptr);

    QString FileName() const;
    void SetFileName(const QString& name);
    QLineEdit* Edit() const { return edit_; }
    QToolButton* BrowseButton() const { return browse_; }

    // Takes a name as if it had been accepted in the browse dialog: the command line and a
    // dropped file open a picture exactly as the button does.
    void AcceptFileName(const QString& name);

    // With an empty field, the browse dialog starts in the folder remembered under the key, and
    // a chosen file's folder is remembered there.
    void SetFolderMemory(const FolderMemory* memory, QString key);

    // Chooses a file to open; returns an empty text when the user cancels. Tests replace it.
    std::function<QString(QWidget* parent, const QString& start)> choose_file;

signals:
    void FileNameAccepted(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Browse();

    QLineEdit* edit_;
    QToolButton* browse_;
    const FolderMemory* folders_ = nullptr;
    QString folder_key_;
};

} // namespace velmoran
