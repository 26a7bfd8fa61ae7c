#pragma once
// The application object. An error that escapes a handler is shown in a message box and the
// window stays open, rather than ending the program with the user's unsaved work.

#include <QApplication>

namespace velmoran {

class VelmoranApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace velmoran
