#pragma once
// The application object. An error that escapes a handler is shown in a message box and the
// window stays open, rather than ending the program with the user's unsaved work.

#include "message_box.h"

#include <QApplication>

namespace velmoran {

class VelmoranApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;

    // Where the error boxes go; tests record them instead.
    void SetErrorPresenter(MessagePresenter presenter) { present_error_ = std::move(presenter); }

private:
    MessagePresenter present_error_ = ShowModalMessage;
};

} // namespace velmoran
