#pragma once
// A read-only field that shows a secret: the password, or its key in hex. Text selected in it
// with the mouse stays selected on screen but is not offered to other programs through the X11
// primary selection, where any program could read it for as long as nothing else is selected.
// The password is handed on by the copy button, whose copy is taken back after a while.

#include <QLineEdit>

namespace velmoran {

class SecretLineEdit final : public QLineEdit {
public:
    explicit SecretLineEdit(QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace velmoran
