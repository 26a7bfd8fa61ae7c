// velmoran-cli clear and planes: the two clearings of hidden bits and the bit-plane view, each
// written to a new PNG or BMP file.

#include "cli_failure.h"
#include "command_line.h"
#include "commands.h"
#include "picture_streams.h"
#include "terminal_progress.h"

#include "bit_plane_view.h"
#include "picture_jobs.h"

namespace velmoran {
namespace {

// Reads the picture, changes it and writes it, each step shown on a terminal.
template <class Change>
void ChangePicture(std::string_view command, const CommandLine& line, CliIo& io, std::string change_name,
                   Change change)
{
    const std::string& picture_path = line.Operands()[0];
    const std::string& output_path = line.Operands()[1];
    CheckInputOperand(picture_path, io);
    CheckOutputOperand(output_path, line.Has("--force"), io);
    StagedProgress progress(io, std::string(command),
                            {"reading " + InputName(picture_path), std::move(change_name), "writing " + output_path});
    QImage picture = ReadPictureOperand(picture_path, io, progress.Work());
    progress.Begin(1);
    change(picture, progress.Work());
    progress.Begin(2);
    WritePictureOperand(picture, output_path, line.Has("--force"), io, progress.Work());
}

} // namespace

int ClearCommand(std::span<const std::string> args, CliIo& io)
{
    const CommandLine line = ParseCommandLine({"clear", {"--random", "--force"}, {}, 2, 2}, args);
    const HiddenBitClearing clearing = line.Has("--random") ? HiddenBitClearing::Random : HiddenBitClearing::ToZero;
    ChangePicture("clear", line, io, "clearing hidden bits",
                  [&](QImage& picture, WorkProgress& work) { ClearHiddenBits(picture, clearing, work); });
    return kExitSuccess;
}

int PlanesCommand(std::span<const std::string> args, CliIo& io)
{
    const CommandLine line =
        ParseCommandLine({"planes", {"--red", "--green", "--blue", "--grey", "--force"}, {}, 2, 2}, args);
    // Naming no plane shows all three, as the window starts.
    const bool all = !line.Has("--red") && !line.Has("--green") && !line.Has("--blue");
    ChangePicture("planes", line, io, "drawing the bit planes", [&](QImage& picture, WorkProgress& work) {
        RenderBitPlanes(all || line.Has("--red"), all || line.Has("--green"), all || line.Has("--blue"),
                        !line.Has("--grey"), picture, work);
    });
    return kExitSuccess;
}

} // namespace velmoran
