#pragma once
// A file-name field with a browse button. Typing a name opens nothing; only a name accepted in
// the browse dialog is reported.

#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

namespace velmoran {

class FileNameEdit : public QWidget {
    Q_OBJECT
public:
    explicit FileNameEdit(QWidget* parent = nullptr);

    QString FileName() const;
    void SetFileName(const QString& name);
    QLineEdit* Edit() const { return edit_; }
    QToolButton* BrowseButton() const { return browse_; }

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
};

} // namespace velmoran
