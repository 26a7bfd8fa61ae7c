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

double SecondsToFind(const std::vector<std::string>& names, unsigned threads)
{
    velmoran::CliContext context;
    context.fallback_key_phrase = "hobnail";
    context.threads = threads;
    std::vector<std::string> args = {"find"};
    args.insert(args.end(), names.begin(), names.end());
    std::istringstream in;
    std::ostringstream out, err;
    const auto start = std::chrono::steady_clock::now();
    const int status = velmoran::RunCli(args, in, out, err, context);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (status != 1)
        throw std::runtime_error("find was expected to find nothing: " + err.str().substr(0, 200));
    return elapsed.count();
}

void BM_FindOneThreadVersusTwo(benchmark::State& state)
{
    static const PictureFolder folder;
    std::vector<double> one, two;
    bool oneFirst = true;
    for (auto _ : state) {
        const auto withOne = [&] { one.push_back(SecondsToFind(folder.names, 1)); };
        const auto withTwo = [&] { two.push_back(SecondsToFind(folder.names, 2)); };
        if (oneFirst) {
            withOne();
            withTwo();
        } else {
            withTwo();
            withOne();
        }
        oneFirst = !oneFirst;
    }
    state.counters["1_thread_s"] = velmoran::bench::Median(one);
    state.counters["2_threads_s"] = velmoran::bench::Median(two);
    velmoran::bench::ReportRatio(state, "speedup", velmoran::bench::RoundRatios(one, two));
    state.counters["load1"] = velmoran::bench::LoadAverage();
}
BENCHMARK(BM_FindOneThreadVersusTwo)->Unit(benchmark::kSecond)->Iterations(6)->UseRealTime();

} // namespace
