// velmoran-cli clear and planes: the two clearings of hidden bits and the bit-plane view, each
// written to a new PNG or BMP file.

#include "cli_failure.h"
#include "command_line.h"
#include "commands.h"
#include "picture_output.h"

#include "bit_plane_view.h"
#include "hidden_bit_clearing.h"

namespace velmoran {

int ClearCommand(std::span<const std::string> args, CliIo&)
{
    const CommandLine line = ParseCommandLine({"clear", {"--random", "--force"}, {}, 2, 2}, args);
    const std::string& output_path = line.Operands()[1];
    CheckPictureOutput(output_path, line.Has("--force"));
    QImage picture = LoadInputPicture(line.Operands()[0]);
    if (line.Has("--random")) {
        ClockSeededDraw draw;
        RandomizeHiddenBits(picture, draw);
    } else {
        ZeroHiddenBits(picture);
    }
    SaveOutputPicture(picture, output_path);
    return kExitSuccess;
}

int PlanesCommand(std::span<const std::string> args, CliIo&)
{
    const CommandLine line =
        ParseCommandLine({"planes", {"--red", "--green", "--blue", "--grey", "--force"}, {}, 2, 2}, args);
    const std::string& output_path = line.Operands()[1];
    CheckPictureOutput(output_path, line.Has("--force"));
    QImage picture = LoadInputPicture(line.Operands()[0]);
    // Naming no plane shows all three, as the window starts.
    const bool all = !line.Has("--red") && !line.Has("--green") && !line.Has("--blue");
    RenderBitPlanes(all || line.Has("--red"), all || line.Has("--green"), all || line.Has("--blue"),
                    !line.Has("--grey"), picture);
    SaveOutputPicture(picture, output_path);
    return kExitSuccess;
}

} // namespace velmoran
