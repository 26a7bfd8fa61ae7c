// velmoran-cli analyse: what standard analysis of lowest-bit replacement would estimate for each
// picture, read from its pixels alone, one picture after the other (each analysis uses every
// core already).

#include "cli_failure.h"
#include "command_line.h"
#include "commands.h"
#include "detectability_output.h"
#include "json_text.h"
#include "picture_streams.h"
#include "standard_input.h"
#include "terminal_progress.h"

#include "picture_detectability.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace velmoran {
namespace {

// The outcome for one picture: estimate counts only while error is empty, so both output functions
// test error first.
struct PictureAnalysis {
    DetectabilityEstimate estimate;
    std::string error; // why the picture could not be read or analysed
};

// A CliFailure from reading becomes the error text instead of leaving this function, so that one
// unreadable picture does not keep the ones after it from being analysed.
PictureAnalysis Analyse(const std::string& path, CliIo& io)
{
    PictureAnalysis analysis;
    StagedProgress progress(io, "analyse", {"reading " + InputName(path), "analysing " + InputName(path)});
    QImage picture;
    try {
        picture = ReadPictureOperand(path, io, progress.Work());
    } catch (const CliFailure& failure) {
        analysis.error = failure.what();
        return analysis;
    }
    progress.Begin(1);
    if (const std::optional<DetectabilityEstimate> estimate = EstimatePictureDetectability(picture, progress.Work()))
        analysis.estimate = *estimate;
    else
        analysis.error = AboutFile(InputName(path), "the picture has no pixels");
    return analysis;
}

// A failed picture gets its line too, with an error member in place of the estimate's, so that a
// script finds one object per operand, in the order given.
std::string JsonLine(const std::string& path, const PictureAnalysis& analysis)
{
    std::string line = "{\"file\":" + JsonString(path);
    if (!analysis.error.empty())
        line += ",\"error\":" + JsonString(analysis.error);
    else
        line += "," + DetectabilityJsonMembers(analysis.estimate);
    return line + "}\n";
}

// A failed picture leaves no heading or table here; its error goes to io.err in AnalyseCommand.
void PrintText(const std::string& path, const PictureAnalysis& analysis, bool with_name, CliIo& io)
{
    if (!analysis.error.empty())
        return;
    if (with_name) {
        io.out << "==> ";
        WriteShownText(io, path, false);
        io.out << " <==\n";
    }
    io.out << DetectabilityTable(analysis.estimate, io.context.regional.decimal_separator);
}

} // namespace

int AnalyseCommand(std::span<const std::string> args, CliIo& io)
{
    const CommandLine line = ParseCommandLine({"analyse", {"--json"}, {}, 1, static_cast<std::size_t>(-1)}, args);
    const std::vector<std::string>& paths = line.Operands();
    const auto piped_pictures = std::count(paths.begin(), paths.end(), kStandardStream);
    // Standard input can be read through only once. One "-" makes just the first entry true; two
    // make both true, which is the conflict looked for.
    CheckOneStandardInputReader("analyse", {{piped_pictures > 0, "PICTURE -"},
                                            {piped_pictures > 1, "another PICTURE -"}});
    // Every operand is checked before the first analysis, so that one refused here ends the
    // command before any result is written.
    for (const std::string& path : paths)
        CheckInputOperand(path, io);
    int status = kExitSuccess;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const PictureAnalysis analysis = Analyse(paths[i], io);
        if (!analysis.error.empty()) {
            io.err << "velmoran-cli: " << analysis.error << '\n';
            // Never reset by a later success: if the second of three pictures fails, the other two
            // are still printed and the command returns 3.
            status = kExitUnreadable;
        }
        if (line.Has("--json"))
            io.out << JsonLine(paths[i], analysis);
        else
            PrintText(InputName(paths[i]), analysis, paths.size() > 1, io);
        // Hands over each result as soon as it is ready, even when the output is a pipe.
        io.out.flush();
    }
    return status;
}

} // namespace velmoran
