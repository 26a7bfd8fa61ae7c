// "velmoran-cli find" over 64 pictures of 12 megapixels without messages, with one thread and
// with two, in alternating rounds whose order swaps every round, so that neither always runs on
// the caches and page cache the other left; reports how many times faster two threads are as the
// median of the per-round ratios, with its quartiles.
//
// Disk: four distinct PNG files of noise (about 36 MB each) are written once to a temporary
// folder and shown under 64 names by symbolic links, so each run opens and decodes 64 pictures
// while the disk holds four. Wall-clock time, since the point is work spread over cores; the
// one-minute load average at the end says how busy the shared machine was.

#include "../load_average.h"
#include "../paired_rounds.h"

#include "run_cli.h"

#include "picture_files.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <sstream>

namespace {

constexpr int kWidth = 4000, kHeight = 3000; // 12 megapixels
constexpr int kDistinctPictures = 4, kPictureNames = 64;

QImage NoisePicture(quint32 seed)
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<quint32*>(picture.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            row[x] = random.generate() | 0xFF000000u;
    }
    return picture;
}

struct PictureFolder {
    QTemporaryDir dir;
    std::vector<std::string> names;

    PictureFolder()
    {
        for (int i = 0; i < kDistinctPictures; ++i)
            velmoran::SavePicture(NoisePicture(static_cast<quint32>(i + 1)), dir.filePath(QString("noise%1.png").arg(i)));
        for (int i = 0; i < kPictureNames; ++i) {
            const std::string name = dir.filePath(QString("picture%1.png").arg(i)).toStdString();
            std::filesystem::create_symlink(dir.filePath(QString("noise%1.png").arg(i % kDistinctPictures)).toStdString(), name);
            names.push_back(name);
        }
    }
};

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6; }

struct FindRun {
    double seconds;      // wall-clock
    double kernel_share; // of the process's CPU time during the run
};

FindRun Find(const std::vector<std::string>& names, unsigned threads)
{
    velmoran::CliContext context;
    context.fallback_key_phrase = "hobnail";
    context.threads = threads;
    std::vector<std::string> args = {"find"};
    args.insert(args.end(), names.begin(), names.end());
    std::istringstream in;
    std::ostringstream out, err;
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    const int status = velmoran::RunCli(args, in, out, err, context);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    if (status != 1)
        throw std::runtime_error("find was expected to find nothing: " + err.str().substr(0, 200));
    const double user = Seconds(after.ru_utime) - Seconds(before.ru_utime);
    const double kernel = Seconds(after.ru_stime) - Seconds(before.ru_stime);
    return {elapsed.count(), user + kernel > 0 ? kernel / (user + kernel) : 0};
}

void BM_FindOneThreadVersusTwo(benchmark::State& state)
{
    static const PictureFolder folder;
    std::vector<double> one, two, kernel_one, kernel_two;
    bool oneFirst = true;
    for (auto _ : state) {
        const auto run = [&](unsigned threads, std::vector<double>& seconds, std::vector<double>& kernel) {
            const FindRun found = Find(folder.names, threads);
            seconds.push_back(found.seconds);
            kernel.push_back(found.kernel_share);
        };
        const auto withOne = [&] { run(1, one, kernel_one); };
        const auto withTwo = [&] { run(2, two, kernel_two); };
        velmoran::bench::RunRound(oneFirst, withOne, withTwo);
    }
    state.counters["1_thread_s"] = velmoran::bench::Median(one);
    state.counters["2_threads_s"] = velmoran::bench::Median(two);
    velmoran::bench::ReportRatio(state, "speedup", velmoran::bench::RoundRatios(one, two));
    state.counters["kernel_share_1_thread"] = velmoran::bench::Median(kernel_one);
    state.counters["kernel_share_2_threads"] = velmoran::bench::Median(kernel_two);
    state.counters["load1"] = velmoran::bench::LoadAverage();
}
BENCHMARK(BM_FindOneThreadVersusTwo)->Unit(benchmark::kSecond)->Iterations(6)->UseRealTime();

} // namespace
