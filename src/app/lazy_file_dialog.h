#pragma once
// A file dialog of the window that is built the first time it is shown. Qt's widget file dialog
// builds its whole view, model and icons in its constructor, which would be most of the
// program's start-up; the window keeps this stand-in in its place among its components.

#include <QObject>

#include <functional>

class QFileDialog;
class QWidget;

namespace velmoran {

class LazyFileDialog : public QObject {
    Q_OBJECT
public:
    using Setup = std::function<void(QFileDialog& dialog)>;
    // The dialog will belong to the window and get the stand-in's name; setup gives it its mode
    // and filter when it is built.
    LazyFileDialog(QWidget* window, Setup setup);

    QFileDialog* Dialog();

private:
    QWidget* window_;
    Setup setup_;
    QFileDialog* dialog_ = nullptr;
};

} // namespace velmoran
