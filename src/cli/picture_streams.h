#pragma once
// The pictures a command names, where "-" stands for standard input or standard output, so that
// a picture can come through a pipe and go on through one.

#include "cli_io.h"

#include "work_progress.h"

#include <QImage>

#include <string>
#include <string_view>

namespace velmoran {

inline constexpr std::string_view kStandardStream = "-";

// "standard input" for "-", else the name itself: how messages name where something came from.
std::string InputName(const std::string& path);

// Refuses (usage) "-" when standard output is a terminal, which cannot show a picture; checks
// any other name as CheckPictureOutput does. Before any work is done.
void CheckOutputOperand(const std::string& path, bool may_replace, const CliIo& io);

// Refuses (usage) "-" when standard input is a terminal: a picture is never typed, and the
// command would wait for one without a word, its progress line drawn over what is typed.
// Before anything is read.
void CheckInputOperand(const std::string& path, const CliIo& io);

// The picture of standard input for "-", its format told by its content; else the file's.
// CliFailure (unreadable) naming where it came from.
QImage ReadPictureOperand(const std::string& path, CliIo& io, WorkProgress& progress);

// A PNG file on standard output for "-"; else the file, written as SaveOutputPicture does.
void WritePictureOperand(const QImage& picture, const std::string& path, bool may_replace, CliIo& io,
                         WorkProgress& progress);

} // namespace velmoran
