// Peak memory of opening a 100-megapixel picture through the window's file-name field, beside
// the bound it must stay within: 2.2 times the picture in 32-bit form plus 150 MB. Run in a
// process of its own: the peak is read from the kernel's high-water mark of resident memory,
// which is reset before each opening.

#include "../images/synthetic_pictures.h"

#include "velmoran_main_form.h"
#include "picture_work_wait.h"
#include "widgets/file_name_edit.h"

#include "picture_files.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace velmoran {
namespace {

constexpr int kWidth = 12000;
constexpr int kHeight = 8400; // 100.8 megapixels
constexpr double kMB = 1e6;

// A line of /proc/self/status ("VmHWM:", "VmRSS:") in bytes.
double StatusBytes(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}

// Resets the high-water mark to the present resident size.
void ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void BM_OpenLargePicturePeakMemory(benchmark::State& state, const char* extension)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.") + QLatin1String(extension));
    SavePicture(bench::MakePhotoLikePicture(kWidth, kHeight, 100), path);
    const double picture = 4.0 * kWidth * kHeight;
    double peak = 0;
    for (auto _ : state) {
        auto form = std::make_unique<TVelmoranMainForm>();
        form->SetMessagePresenter([](QWidget*, const QString&) {});
        form->OpenFileNameEdit->choose_file = [&](QWidget*, const QString&) { return path; };
        const double before = StatusBytes("VmRSS:");
        ResetPeak();
        form->OpenFileNameEdit->BrowseButton()->click();
        bench::AwaitPictureWork(*form);
        peak = std::max(peak, StatusBytes("VmHWM:") - before);
    }
    state.counters["picture_MB"] = picture / kMB;
    state.counters["peak_MB"] = peak / kMB;
    state.counters["bound_MB"] = (2.2 * picture + 150 * kMB) / kMB;
    state.counters["peak_over_picture"] = peak / picture;
}
BENCHMARK_CAPTURE(BM_OpenLargePicturePeakMemory, png, "png")
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_OpenLargePicturePeakMemory, bmp, "bmp")
    ->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace velmoran

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
