/*
 * Joins a text field and a button into one file picker. A click runs Browse, which gets a name
 * through choose_file, hands it to the folder memory if one is set, and ends in AcceptFileName.
 * That step alone emits FileNameAccepted; SetFileName changes the text without it.
 */
#include "file_name_edit.h"

#include "folder_memory.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QToolButton>

namespace velmoran {
namespace {
constexpr int kBrowseButtonWidth = 23;
}

FileNameEdit::FileNameEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), browse_(new QToolButton(this))
{
    browse_->setText(QStringLiteral("..."));
    browse_->setAccessibleName(QStringLiteral("Browse"));
    setFocusProxy(edit_);
    choose_file = [](QWidget* owner, const QString& start) {
        return QFileDialog::getOpenFileName(owner, QString(), start);
    };
    connect(browse_, &QToolButton::clicked, this, &FileNameEdit::Browse);
}

QString FileNameEdit::FileName() const { return edit_->text(); }

void FileNameEdit::SetFileName(const QString& name) { edit_->setText(name); }

void FileNameEdit::resizeEvent(QResizeEvent*)
{
    // No layout places the two children: at a width of 200 the field gets 177 pixels and the
    // button the last 23.
    edit_->setGeometry(0, 0, width() - kBrowseButtonWidth, height());
    browse_->setGeometry(width() - kBrowseButtonWidth, 0, kBrowseButtonWidth, height());
}

void FileNameEdit::SetFolderMemory(const FolderMemory* memory, QString key)
{
    folders_ = memory;
    folder_key_ = std::move(key);
}

void FileNameEdit::Browse()
{
    QString start = edit_->text();
    if (start.isEmpty() && folders_)
        start = folders_->Folder(folder_key_);
    const QString chosen = choose_file(window(), start);
    if (chosen.isEmpty())
        return;
    if (folders_)
        folders_->Remember(folder_key_, chosen);
    AcceptFileName(chosen);
}

void FileNameEdit::AcceptFileName(const QString& name)
{
    // Set before the signal, so that a handler calling FileName() already gets the new name.
    edit_->setText(name);
    emit FileNameAccepted(name);
}

} // namespace velmoran
