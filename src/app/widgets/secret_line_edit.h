#pragma once
// A read-only field that shows a secret: the password, or its key in hex. Text selected in it
// with the mouse stays selected on screen but is not offered to other programs through the X11
// primary selection, where any program could read it for as long as nothing else is selected.
// Ctrl+C and the context menu's "Copy" hand the selection to a copier, which puts it on the
// clipboard for a limited time, as the password's copy button does.

#include <QLineEdit>

#include <functional>

namespace velmoran {

class SecretLineEdit final : public QLineEdit {
public:
    using Copier = std::function<void(const QString& secret)>;

    explicit SecretLineEdit(Copier copy, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CopySelection();

    Copier copy_;
};

} // namespace velmoran
