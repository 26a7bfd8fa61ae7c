#pragma once
// Reading a picture file whole, and only when it is a regular file: a FIFO named like a
// picture would block the reader forever, and a device could be endless.

#include <QByteArray>

#include <filesystem>

#include "work_progress.h"

namespace velmoran {

// The whole content of the regular file at path; throws PictureError for anything else, for a
// file larger than kMaxPictureFileBytes, and for a read error.
QByteArray ReadRegularFile(const std::filesystem::path& path);
// The same, read in pieces counted into `progress`; throws WorkCancelled between two pieces
// when it is cancelled.
QByteArray ReadRegularFile(const std::filesystem::path& path, WorkProgress& progress);

} // namespace velmoran
