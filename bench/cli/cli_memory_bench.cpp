// Peak memory of velmoran-cli hide, clear and find on a 60-megapixel photo-like PNG, beside the
// bound each must stay within: 1.3 times the picture in 32-bit form plus 50 MB. The commands run
// in this process, one after another, each measured from the resident size before it starts.

#include "../images/synthetic_pictures.h"
#include "../peak_memory.h"

#include "run_cli.h"

#include "picture_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

namespace velmoran {
namespace {

// Measures the peak memory of three commands by running the command line in-process on one shared
// temporary folder. The folder is built on first use, before any measuring, and holds the picture
// and message that the registered argument lists refer to by placeholder words. Each run swaps
// those words for real paths, makes one measured call, checks the exit status and reports the peak
// beside the bound as counters.
constexpr int kWidth = 9000;
constexpr int kHeight = 6700; // 60.3 megapixels
constexpr double kMB = 1e6;

// The directory must stay the first member: the three paths are initialised from it in declaration
// order, and the constructor body then writes to two of them.
struct Folder {
    QTemporaryDir dir;
    std::string picture = dir.filePath(QStringLiteral("photo.png")).toStdString();
    std::string message = dir.filePath(QStringLiteral("message.txt")).toStdString();
    std::string output = dir.filePath(QStringLiteral("out.png")).toStdString();

    Folder()
    {
        SavePicture(bench::MakePhotoLikePicture(kWidth, kHeight, 60), QString::fromStdString(picture));
        QFile file(QString::fromStdString(message));
        if (file.open(QIODevice::WriteOnly))
            file.write("A message of a few words.");
    }
};

const Folder& TheFolder()
{
    static const Folder folder;
    return folder;
}

void BM_CliPeakMemory(benchmark::State& state, std::vector<std::string> args, int expected_status)
{
    const Folder& folder = TheFolder();
    // The list is passed by value, so the swap changes this copy alone. Only a whole argument
    // equal to a placeholder is replaced.
    for (std::string& arg : args) {
        if (arg == "PICTURE")
            arg = folder.picture;
        else if (arg == "MESSAGE")
            arg = folder.message;
        else if (arg == "OUTPUT")
            arg = folder.output;
    }
    CliContext context;
    context.fallback_key_phrase = "hobnail";
    double peak = 0;
    for (auto _ : state) {
        std::istringstream in;
        std::ostringstream out, err;
        int status = -1;
        peak = bench::PeakOf([&] { status = RunCli(args, in, out, err, context); });
        if (status != expected_status)
            state.SkipWithError(("unexpected exit status: " + err.str().substr(0, 200)).c_str());
    }
    // Four bytes per pixel: 9000 x 6700 gives 241.2 MB, and so a bound of 1.3 x 241.2 + 50 =
    // 363.56 MB.
    const double picture = 4.0 * kWidth * kHeight;
    state.counters["picture_MB"] = picture / kMB;
    state.counters["peak_MB"] = peak / kMB;
    state.counters["bound_MB"] = (1.3 * picture + 50 * kMB) / kMB;
    state.counters["peak_over_picture"] = peak / picture;
}
BENCHMARK_CAPTURE(BM_CliPeakMemory, hide,
                  std::vector<std::string>{"hide", "--message-file", "MESSAGE", "--force", "PICTURE", "OUTPUT"}, 0)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_CliPeakMemory, clear, std::vector<std::string>{"clear", "--force", "PICTURE", "OUTPUT"}, 0)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
// Status 1 is expected because hide writes its result to OUTPUT and leaves PICTURE without a
// message.
BENCHMARK_CAPTURE(BM_CliPeakMemory, find, std::vector<std::string>{"find", "PICTURE"}, 1)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace velmoran
