#pragma once
// The application object. An error that escapes a handler is shown in a message box and the
// window stays open, rather than ending the program with the user's unsaved work. An interrupt
// (Ctrl-C in the terminal it was started from, SIGTERM, SIGHUP) ends the program as it would
// anyway, but not before the picture file being saved, if it has a temporary name yet, is gone.

#include "message_box.h"

#include <QApplication>

namespace velmoran {

class VelmoranApplication : public QApplication {
public:
    VelmoranApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Where the error boxes go; tests record them instead.
    void SetErrorPresenter(MessagePresenter presenter) { present_error_ = std::move(presenter); }

private:
    MessagePresenter present_error_ = ShowModalMessage;
};

} // namespace velmoran
