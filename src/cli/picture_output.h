#pragma once
// Reading the picture a command works on and writing the one it makes. Paths are the bytes given
// on the command line, whether UTF-8 or not.

#include "work_progress.h"

#include <QImage>

#include <string>

namespace velmoran {

class PictureMemory;

// Refuses (usage) an output whose name does not end in .png or .bmp, and (refused) one that
// exists unless it may be replaced. Checked before any work is done.
void CheckPictureOutput(const std::string& path, bool may_replace);

// The picture, or CliFailure (unreadable) with the file's name and why.
QImage LoadInputPicture(const std::string& path);
QImage LoadInputPicture(const std::string& path, WorkProgress& progress, PictureMemory* memory = nullptr);

// Written whole or not at all, under the name exactly as given; CliFailure (refused) when not.
// Unless it may replace what is there, the last step itself refuses a file that appeared
// during the work.
void SaveOutputPicture(const QImage& picture, const std::string& path, bool may_replace, WorkProgress& progress);

} // namespace velmoran
