// Saving and opening 24-megapixel PNG files: the program's writer against Qt's default writer
// (libpng, zlib level 6), its reader against Qt's reader and against libspng decoding the same
// bytes into RGBA. One run each; CPU seconds, file sizes and ratios appear as counters.

#include "picture_files.h"
#include "synthetic_pictures.h"

#include <benchmark/benchmark.h>
#include <spng.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velmoran {
namespace {

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

enum Kind : int { kPhotoLike = 0, kPlasma = 1 };

const QImage& Picture(int kind)
{
    static const QImage photo = bench::MakePhotoLikePicture(kWidth, kHeight, 7);
    static const QImage plasma = bench::MakePlasmaPicture(kWidth, kHeight, 7);
    return kind == kPhotoLike ? photo : plasma;
}

const char* KindName(int kind) { return kind == kPhotoLike ? "photo-like" : "plasma"; }

QString PathFor(int kind, const char* writer)
{
    static QTemporaryDir folder;
    return folder.filePath(QString::fromLatin1("%1-%2.png").arg(KindName(kind), writer));
}

// Seconds of each reference measurement, so the later benchmark can report its ratio.
std::map<std::string, double> referenceSeconds;
std::map<int, double> qtFileBytes;

template <typename Work>
double TimeOnce(benchmark::State& state, Work work)
{
    double seconds = 0.0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        work();
        seconds = CpuSeconds() - start;
    }
    state.counters["cpu_s"] = seconds;
    return seconds;
}

double FileBytes(const QString& path) { return static_cast<double>(QFile(path).size()); }

void BM_SaveQtDefault(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const QString path = PathFor(kind, "qt");
    referenceSeconds["save" + std::to_string(kind)] =
        TimeOnce(state, [&] { Picture(kind).save(path, "png"); });
    qtFileBytes[kind] = FileBytes(path);
    state.counters["MB"] = qtFileBytes[kind] / 1e6;
    state.SetLabel(KindName(kind));
}

void BM_SavePicture(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const QString path = PathFor(kind, "ours");
    const double seconds = TimeOnce(state, [&] { SavePicture(Picture(kind), path); });
    state.counters["MB"] = FileBytes(path) / 1e6;
    state.counters["x_qt_time"] = seconds / referenceSeconds["save" + std::to_string(kind)];
    state.counters["x_qt_size"] = FileBytes(path) / qtFileBytes[kind];
    state.SetLabel(KindName(kind));
}

// libspng's own decode of the file's bytes into RGBA, the read of the file included.
void BM_OpenLibspngDecode(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const QString path = PathFor(kind, "ours");
    referenceSeconds["open" + std::to_string(kind)] = TimeOnce(state, [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray content = file.readAll();
        const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(0),
                                                                      spng_ctx_free);
        spng_set_png_buffer(ctx.get(), content.constData(),
                            static_cast<std::size_t>(content.size()));
        std::vector<unsigned char> rgba(std::size_t{kWidth} * kHeight * 4);
        spng_decode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
        benchmark::DoNotOptimize(rgba.data());
    });
    state.SetLabel(KindName(kind));
}

void BM_OpenQtReader(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const QString path = PathFor(kind, "ours");
    const double seconds = TimeOnce(state, [&] {
        const QImage opened(path);
        benchmark::DoNotOptimize(opened.constBits());
    });
    state.counters["x_libspng"] = seconds / referenceSeconds["open" + std::to_string(kind)];
    state.SetLabel(KindName(kind));
}

void BM_LoadPicture(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const QString path = PathFor(kind, "ours");
    const double seconds = TimeOnce(state, [&] {
        const QImage opened = LoadPicture(path);
        benchmark::DoNotOptimize(opened.constBits());
    });
    state.counters["x_libspng"] = seconds / referenceSeconds["open" + std::to_string(kind)];
    state.SetLabel(KindName(kind));
}

#define VELMORAN_PNG_BENCHMARK(name)                                                              \
    BENCHMARK(name)->Arg(kPhotoLike)->Arg(kPlasma)->Iterations(1)->Unit(benchmark::kMillisecond)

VELMORAN_PNG_BENCHMARK(BM_SaveQtDefault);
VELMORAN_PNG_BENCHMARK(BM_SavePicture);
VELMORAN_PNG_BENCHMARK(BM_OpenLibspngDecode);
VELMORAN_PNG_BENCHMARK(BM_OpenQtReader);
VELMORAN_PNG_BENCHMARK(BM_LoadPicture);

} // namespace
} // namespace velmoran
