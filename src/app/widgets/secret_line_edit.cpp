#include "secret_line_edit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace velmoran {

SecretLineEdit::SecretLineEdit(Copier copy, QWidget* parent) : QLineEdit(parent), copy_(std::move(copy))
{
    setReadOnly(true);
    // Dragging the selection would hand the secret to whichever program takes the drop.
    setDragEnabled(false);
}

void SecretLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing the left button is where QLineEdit offers its selection as the primary selection;
    // in a read-only field that cannot be dragged from, that is all the release does.
    if (event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void SecretLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SecretLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The standard menu of a read-only field, with "Copy" going to the copier.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto with_keys = [](const QString& text, QKeySequence::StandardKey keys) {
        return text + u'\t' + QKeySequence(keys).toString(QKeySequence::NativeText);
    };
    QAction* copy = menu->addAction(with_keys(QLineEdit::tr("&Copy"), QKeySequence::Copy), this,
                                    &SecretLineEdit::CopySelection);
    copy->setObjectName(QStringLiteral("edit-copy"));
    copy->setEnabled(hasSelectedText());
    menu->addSeparator();
    QAction* select_all = menu->addAction(with_keys(QLineEdit::tr("Select All"), QKeySequence::SelectAll), this,
                                          &QLineEdit::selectAll);
    select_all->setObjectName(QStringLiteral("select-all"));
    select_all->setEnabled(!text().isEmpty());
    menu->popup(event->globalPos());
}

void SecretLineEdit::CopySelection()
{
    if (hasSelectedText())
        copy_(selectedText());
}

} // namespace velmoran
