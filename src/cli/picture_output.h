#pragma once
// Reading the picture a command works on and writing the one it makes.

#include "work_progress.h"

#include <QImage>

#include <string>

namespace velmoran {

// Refuses (usage) an output whose name does not end in .png or .bmp, and (refused) one that
// exists unless it may be replaced. Checked before any work is done.
void CheckPictureOutput(const std::string& path, bool may_replace);

// The picture, or CliFailure (unreadable) with the file's name and why.
QImage LoadInputPicture(const std::string& path);
QImage LoadInputPicture(const std::string& path, WorkProgress& progress);

// Written under a temporary name and renamed when complete; CliFailure (refused) when not.
void SaveOutputPicture(const QImage& picture, const std::string& path);
void SaveOutputPicture(const QImage& picture, const std::string& path, WorkProgress& progress);

} // namespace velmoran
