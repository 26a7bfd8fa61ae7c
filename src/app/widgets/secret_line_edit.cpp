#include "secret_line_edit.h"

#include <QMouseEvent>

namespace velmoran {

SecretLineEdit::SecretLineEdit(QWidget* parent) : QLineEdit(parent)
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

} // namespace velmoran
