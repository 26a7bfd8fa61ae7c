#pragma once
// The steps of start-up, in the order main takes them, kept out of main so that tests and the
// start-up benchmark run the very same code.

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace velmoran {

class TVelmoranMainForm;

// Qt's file dialog writes its history (folders visited, recent names) to QtProject.conf each time
// one is destroyed, and has no option against it; a picture's name can say what it hides. Qt's
// per-user native settings are pointed at a path that cannot be a folder, so that write fails
// quietly. The program's own settings file is opened by its path and is unaffected.
// Called before the first dialog exists.
void KeepFileDialogHistoryUnwritten();

// Name, organisation (which fixes the settings folder), version and desktop entry of the program.
void SetApplicationIdentity();

// The program's arguments as texts; bytes that are not UTF-8 are kept as path_text.h tells.
QStringList CommandLineArguments(int argc, char* argv[]);

// The picture named on the command line, as an absolute path, if there is one. --help and
// --version print their text; a wrong command line, or one with more than one name, is answered
// with a message: each ends the process. Read before the window's application exists, which
// needs a display, so a terminal without one gets the answers too; Qt's own options (-platform,
// -style, ...) are passed over for the application to take. Called after
// SetApplicationIdentity, which the texts print from.
std::optional<QString> PictureFromCommandLine(const QStringList& arguments);

// The main window, created, centred on its screen and shown.
std::unique_ptr<TVelmoranMainForm> ShowMainWindow();

// Opens the picture as the browse button would, once the event loop runs: the window is on screen
// before any message about the file, and the box has it as its parent.
void OpenPictureWhenShown(TVelmoranMainForm& form, const QString& picture);

} // namespace velmoran
