// Saving and opening 24-megapixel PNG files, each beside its references in alternating rounds
// of one benchmark: the program's writer against the writer it had before (one libdeflate call
// on one core, kept in former_png_writer.cpp) and Qt's default writer (libpng, zlib level 6),
// its reader and Qt's reader against libspng decoding the same bytes into RGBA. A save counts
// until the file is on disk (fsync) and is reported in wall time beside the saving thread's CPU
// time. The pictures are made before anything is timed. Ratios are medians of the per-round
// ratios, with their quartiles.

#include "../paired_rounds.h"

#include "former_png_writer.h"
#include "picture_files.h"
#include "synthetic_pictures.h"

#include <benchmark/benchmark.h>
#include <spng.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <memory>
#include <vector>

namespace velmoran {
namespace {

using bench::Median;
using bench::ReportRatio;
using bench::RoundRatios;
using bench::ThreadSeconds;

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

enum Kind : int { kPhotoLike = 0, kPlasma = 1, kDrawingLike = 2 };

const QImage& Picture(int kind)
{
    switch (kind) {
    case kPhotoLike: {
        static const QImage photo = bench::MakePhotoLikePicture(kWidth, kHeight, 7);
        return photo;
    }
    case kPlasma: {
        static const QImage plasma = bench::MakePlasmaPicture(kWidth, kHeight, 7);
        return plasma;
    }
    default: {
        static const QImage drawing = bench::MakeDrawingLikePicture(kWidth, kHeight, 7);
        return drawing;
    }
    }
}

const char* KindName(int kind)
{
    static const char* const names[] = {"photo-like", "plasma", "drawing-like"};
    return names[kind];
}

QString PathFor(int kind, const char* writer)
{
    static QTemporaryDir folder;
    return folder.filePath(QString::fromLatin1("%1-%2.png").arg(KindName(kind), writer));
}

double FileBytes(const QString& path) { return static_cast<double>(QFile(path).size()); }

double WallSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The file's data on disk, not only in the page cache.
void SyncToDisk(const QString& path)
{
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

struct SaveTimes {
    std::vector<double> cpu;
    std::vector<double> wall;

    template <class Save>
    void Add(Save save)
    {
        const double cpuStart = ThreadSeconds();
        const double wallStart = WallSeconds();
        save();
        wall.push_back(WallSeconds() - wallStart);
        cpu.push_back(ThreadSeconds() - cpuStart);
    }
};

// Three writers in rounds; the one that goes first moves on by one each round.
void BM_SavePicture_VsFormerAndQt(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const QImage& picture = Picture(kind);
    const QString oursPath = PathFor(kind, "ours");
    const QString formerPath = PathFor(kind, "former");
    const QString qtPath = PathFor(kind, "qt");
    const auto saveOurs = [&] {
        SavePicture(picture, oursPath);
        SyncToDisk(oursPath);
    };
    const auto saveFormer = [&] {
        bench::SaveWithFormerWriter(picture, formerPath);
        SyncToDisk(formerPath);
    };
    const auto saveQt = [&] {
        picture.save(qtPath, "png");
        SyncToDisk(qtPath);
    };
    SaveTimes ours, former, qt;
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            switch ((round + i) % 3) {
            case 0:
                ours.Add(saveOurs);
                break;
            case 1:
                former.Add(saveFormer);
                break;
            default:
                qt.Add(saveQt);
            }
        }
        ++round;
    }
    state.counters["cpu_s"] = Median(ours.cpu);
    state.counters["wall_s"] = Median(ours.wall);
    state.counters["former_wall_s"] = Median(former.wall);
    state.counters["qt_wall_s"] = Median(qt.wall);
    ReportRatio(state, "x_former_wall", RoundRatios(ours.wall, former.wall));
    ReportRatio(state, "x_qt_wall", RoundRatios(ours.wall, qt.wall));
    state.counters["MB"] = FileBytes(oursPath) / 1e6;
    state.counters["x_former_size"] = FileBytes(oursPath) / FileBytes(formerPath);
    state.counters["x_qt_size"] = FileBytes(oursPath) / FileBytes(qtPath);
    state.SetLabel(KindName(kind));
}

// libspng's own decode of the file's bytes into RGBA, the read of the file included.
void DecodeWithLibspng(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray content = file.readAll();
    const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(0), spng_ctx_free);
    spng_set_png_buffer(ctx.get(), content.constData(), static_cast<std::size_t>(content.size()));
    std::vector<unsigned char> rgba(std::size_t{kWidth} * kHeight * 4);
    spng_decode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    benchmark::DoNotOptimize(rgba.data());
}

// Opens the file our writer made, with open, beside libspng.
template <class Open>
void OpenBesideLibspng(benchmark::State& state, Open open)
{
    const int kind = static_cast<int>(state.range(0));
    const QString path = PathFor(kind, "ours");
    SavePicture(Picture(kind), path);
    const bench::RoundTimes t =
        bench::MeasureRounds(state, 1, [&] { open(path); }, [&] { DecodeWithLibspng(path); });
    state.counters["cpu_s"] = Median(t.ours);
    state.counters["libspng_cpu_s"] = Median(t.reference);
    ReportRatio(state, "x_libspng", RoundRatios(t.ours, t.reference));
    state.SetLabel(KindName(kind));
}

void BM_OpenQtReader_VsLibspng(benchmark::State& state)
{
    OpenBesideLibspng(state, [](const QString& path) {
        const QImage opened(path);
        benchmark::DoNotOptimize(opened.constBits());
    });
}

void BM_LoadPicture_VsLibspng(benchmark::State& state)
{
    OpenBesideLibspng(state, [](const QString& path) {
        const QImage opened = LoadPicture(path);
        benchmark::DoNotOptimize(opened.constBits());
    });
}

// Every round saves or opens two or three 24-megapixel files: a few rounds give a median.
#define VELMORAN_PNG_BENCHMARK(name)                                                              \
    BENCHMARK(name)->Arg(kPhotoLike)->Arg(kPlasma)->Iterations(5)->Unit(benchmark::kMillisecond)

// Saving also a screenshot of text, whose repeats a fast compressor may miss.
VELMORAN_PNG_BENCHMARK(BM_SavePicture_VsFormerAndQt)->Arg(kDrawingLike);
VELMORAN_PNG_BENCHMARK(BM_OpenQtReader_VsLibspng);
VELMORAN_PNG_BENCHMARK(BM_LoadPicture_VsLibspng);

} // namespace
} // namespace velmoran
