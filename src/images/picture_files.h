#pragma once
// Opening and saving picture files.

#include <QImage>
#include <QString>

#include "atomic_file_write.h"
#include "byte_sink.h"
#include "picture_size_listener.h"
#include "work_progress.h"

#include <filesystem>

namespace velmoran {

class PictureMemory;

// Opens a picture file, choosing the reader by the extension (PNG, XPM, BMP, CUR, ICO, ICNS,
// JPEG with .jpeg/.jpg/.jpe/.jfif, TIFF, GIF, PBM/PGM/PPM; any letter case) or, for a name
// without an extension, by the content. The result is always Format_ARGB32 when the file has
// alpha and Format_RGB32 otherwise, never premultiplied.
// Throws PictureError: "Unknown picture extension", "Unknown picture format", or why the file
// could not be read or decoded. A name given as text may keep bytes that are not UTF-8 (see
// path_text.h).
QImage LoadPicture(const QString& path);
// The same, counting into `progress` where the reader allows; throws WorkCancelled when it is
// cancelled.
QImage LoadPicture(const QString& path, WorkProgress& progress);
// The same, telling `toldSize` the picture's size as the overload with it below does.
QImage LoadPicture(const QString& path, WorkProgress& progress, const PictureSizeListener& toldSize);
// The same for a name given as the bytes the system knows it by.
QImage LoadPicture(const std::filesystem::path& path, WorkProgress& progress);
// The same; a PNG file's pixels are decoded into `memory` when it is given, so that one picture
// after another takes no fresh memory (see PictureMemory for how long the picture may live).
// `toldSize`, when set, is told the picture's size as soon as the file's header gives it, before
// the pixels are decoded; the picture read may still differ from it, or fail.
QImage LoadPicture(const std::filesystem::path& path, WorkProgress& progress, PictureMemory* memory,
                   const PictureSizeListener& toldSize = {});

// The same from the whole content of a picture file, its format told by the content: a picture
// that comes through a pipe has no name.
QImage DecodePicture(const QByteArray& content, WorkProgress& progress);

// Writes the bytes of a PNG file of the picture, as SavePicture writes them, to sink as they are
// compressed.
void WritePngFile(const QImage& picture, ByteSink& sink, WorkProgress& progress);

// Saves a picture as PNG or BMP, by the extension of path in any letter case; red, green and
// blue are kept exactly, and alpha too when the picture has it. The file is written under a
// temporary file in the same folder and named path only when complete, so a failed save leaves
// an existing file as it was. A symbolic link stays a link: the file it points to is written.
// Throws PictureError: "Unknown picture extension", or why the file could not be written.
void SavePicture(const QImage& picture, const QString& path);
// The same, counting into `progress`; throws WorkCancelled, with nothing written, when it is
// cancelled before the file is written.
void SavePicture(const QImage& picture, const QString& path, WorkProgress& progress);
// The same for a name given as bytes. With ExistingFile::Keep nothing under that name is
// replaced: PictureFileExists is thrown instead, also for a file that appeared during the work.
void SavePicture(const QImage& picture, const std::filesystem::path& path, WorkProgress& progress,
                 ExistingFile existing);

} // namespace velmoran
