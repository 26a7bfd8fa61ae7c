#include "picture_output.h"

#include "cli_failure.h"
#include "cli_io.h"

#include "picture_error.h"
#include "picture_files.h"
#include "save_names.h"

#include <sys/stat.h>

namespace velmoran {
namespace {

QString FileName(const std::string& path) { return QString::fromLocal8Bit(path); }

} // namespace

void CheckPictureOutput(const std::string& path, bool may_replace)
{
    const QString extension = PictureExtension(FileName(path));
    if (extension != u".png" && extension != u".bmp")
        throw CliFailure(kExitUsage, AboutFile(path, "the output must be named .png or .bmp"));
    struct stat info {};
    if (!may_replace && lstat(path.c_str(), &info) == 0)
        throw CliFailure(kExitRefused, AboutFile(path, "exists already; --force replaces it"));
}

QImage LoadInputPicture(const std::string& path)
{
    WorkProgress unwatched;
    return LoadInputPicture(path, unwatched);
}

QImage LoadInputPicture(const std::string& path, WorkProgress& progress)
{
    CheckInputFile(path);
    try {
        return LoadPicture(FileName(path), progress);
    } catch (const PictureError& error) {
        throw CliFailure(kExitUnreadable, AboutFile(path, OneLine(error.what())));
    }
}

void SaveOutputPicture(const QImage& picture, const std::string& path)
{
    WorkProgress unwatched;
    SaveOutputPicture(picture, path, unwatched);
}

void SaveOutputPicture(const QImage& picture, const std::string& path, WorkProgress& progress)
{
    try {
        SavePicture(picture, FileName(path), progress);
    } catch (const PictureError& error) {
        throw CliFailure(kExitRefused, AboutFile(path, OneLine(error.what())));
    }
}

} // namespace velmoran
