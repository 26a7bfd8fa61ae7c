#include "picture_output.h"

#include "cli_failure.h"
#include "cli_io.h"

#include "picture_error.h"
#include "picture_files.h"
#include "save_names.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace velmoran {
namespace {

constexpr const char* kExists = "exists already; --force replaces it";

// "NAME: cannot be saved: why", as every other fault about a file reads.
std::string AboutPicture(const std::string& path, const PictureError& error)
{
    return AboutFile(path, OneLine(error.FileFault().empty() ? error.what() : error.FileFault()));
}

} // namespace

void CheckPictureOutput(const std::string& path, bool may_replace)
{
    // Bytes that are not UTF-8 are never part of ".png" or ".bmp", whatever they turn into.
    if (!IsSavedPictureName(QString::fromStdString(path)))
        throw CliFailure(kExitUsage, AboutFile(path, "the output must be named .png or .bmp"));
    struct stat info {};
    // No --force replaces a folder: telling the user it would sends them round in a circle.
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        throw CliFailure(kExitRefused, AboutFile(path, std::string("cannot be saved: ") + std::strerror(EISDIR)));
    if (!may_replace && lstat(path.c_str(), &info) == 0)
        throw CliFailure(kExitRefused, AboutFile(path, kExists));
}

QImage LoadInputPicture(const std::string& path)
{
    WorkProgress unwatched;
    return LoadInputPicture(path, unwatched);
}

QImage LoadInputPicture(const std::string& path, WorkProgress& progress, PictureMemory* memory)
{
    CheckInputFile(path);
    try {
        return LoadPicture(std::filesystem::path(path), progress, memory);
    } catch (const PictureError& error) {
        throw CliFailure(kExitUnreadable, AboutPicture(path, error));
    }
}

void SaveOutputPicture(const QImage& picture, const std::string& path, bool may_replace, WorkProgress& progress)
{
    try {
        SavePicture(picture, std::filesystem::path(path), progress,
                    may_replace ? ExistingFile::Replace : ExistingFile::Keep);
    } catch (const PictureFileExists&) {
        throw CliFailure(kExitRefused, AboutFile(path, kExists));
    } catch (const PictureError& error) {
        throw CliFailure(kExitRefused, AboutPicture(path, error));
    }
}

} // namespace velmoran
