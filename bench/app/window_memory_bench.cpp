// Peak memory of the window's work on a picture, beside the bound it must stay within: 2.2 times
// the picture in 32-bit form plus 150 MB for opening a picture through the file-name field into
// an empty window, 3.2 times for opening one while another is shown, 2.2 times for hiding a
// message in it with Insert, and 2.4 times for saving it as PNG or BMP through Save As. Run in a
// process of its own: the peak is read from the kernel's high-water mark of resident memory,
// which is reset before each piece of work.

#include "../images/synthetic_pictures.h"
#include "../peak_memory.h"

#include "velmoran_main_form.h"
#include "picture_work_wait.h"
#include "widgets/file_name_edit.h"

#include "picture_files.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace velmoran {
namespace {

constexpr double kMB = 1e6;

// Opens the picture at `path` through the file-name field and waits until the window shows it.
void OpenThroughTheWindow(TVelmoranMainForm& form, const QString& path)
{
    form.Control<velmoran::FileNameEdit>("OpenFileNameEdit")->choose_file = [&](QWidget*, const QString&) { return path; };
    form.Control<velmoran::FileNameEdit>("OpenFileNameEdit")->BrowseButton()->click();
    bench::AwaitPictureWork(form);
}

// The counters of a peak beside its bound, `times` the picture in 32-bit form plus 150 MB.
void ReportPeak(benchmark::State& state, double peak, double picture, double times)
{
    state.counters["picture_MB"] = picture / kMB;
    state.counters["peak_MB"] = peak / kMB;
    state.counters["bound_MB"] = (times * picture + 150 * kMB) / kMB;
    state.counters["peak_over_picture"] = peak / picture;
}

// The peak of work(form) in a new window, above what the empty window holds: what the window
// held once prepare(form) was done, and what the work added at its peak.
template <class Prepare, class Work>
double PeakInNewWindow(Prepare&& prepare, Work&& work)
{
    auto form = std::make_unique<TVelmoranMainForm>();
    form->SetMessagePresenter([](QWidget*, const QString&) {});
    const double empty = bench::StatusBytes("VmRSS:");
    prepare(*form);
    const double held = bench::StatusBytes("VmRSS:") - empty;
    return held + bench::PeakOf([&] { work(*form); });
}

// Peak memory of opening a picture of width x height pixels, into an empty window or, with
// `reopen`, into one that shows a picture of that size already; beside the bound, `times` the
// picture in 32-bit form plus 150 MB.
void BM_OpenPicturePeakMemory(benchmark::State& state, const char* extension, int width, int height, bool reopen,
                              double times)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.") + QLatin1String(extension));
    const QString shown = dir.filePath(QStringLiteral("shown.") + QLatin1String(extension));
    SavePicture(bench::MakePhotoLikePicture(width, height, 100), path);
    if (reopen)
        SavePicture(bench::MakePhotoLikePicture(width, height, 101), shown);
    double peak = 0;
    for (auto _ : state)
        peak = std::max(peak, PeakInNewWindow(
                                  [&](TVelmoranMainForm& form) {
                                      if (reopen)
                                          OpenThroughTheWindow(form, shown);
                                  },
                                  [&](TVelmoranMainForm& form) { OpenThroughTheWindow(form, path); }));
    ReportPeak(state, peak, 4.0 * width * height, times);
}
// 22.6 and 100.8 megapixels.
BENCHMARK_CAPTURE(BM_OpenPicturePeakMemory, open_png_22MP, "png", 5820, 3880, false, 2.2)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_OpenPicturePeakMemory, open_png_100MP, "png", 12000, 8400, false, 2.2)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_OpenPicturePeakMemory, open_bmp_100MP, "bmp", 12000, 8400, false, 2.2)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_OpenPicturePeakMemory, reopen_png_22MP, "png", 5820, 3880, true, 3.2)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_OpenPicturePeakMemory, reopen_png_100MP, "png", 12000, 8400, true, 3.2)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// Peak memory of Insert on a shown picture of width x height pixels: the picture and its
// bit-plane view, the work on the picture, and the view drawn again from the picture that holds
// the message once the covert sheet is shown.
void BM_InsertPeakMemory(benchmark::State& state, int width, int height)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.png"));
    SavePicture(bench::MakePhotoLikePicture(width, height, 100), path);
    double peak = 0;
    for (auto _ : state)
        peak = std::max(peak, PeakInNewWindow(
                                  [&](TVelmoranMainForm& form) {
                                      OpenThroughTheWindow(form, path);
                                      form.Control<QPlainTextEdit>("OpenText")->setPlainText(
                                          QStringLiteral("A message of a few words."));
                                  },
                                  [&](TVelmoranMainForm& form) {
                                      form.Control<QPushButton>("SteganoInsert")->click();
                                      bench::AwaitPictureWork(form);
                                      form.Control<QTabWidget>("SteganographyPageControl")
                                          ->setCurrentWidget(form.Control<QWidget>("CovertImageSheet"));
                                      bench::AwaitPictureWork(form);
                                  }));
    ReportPeak(state, peak, 4.0 * width * height, 2.2);
}
BENCHMARK_CAPTURE(BM_InsertPeakMemory, insert_22MP, 5820, 3880)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_InsertPeakMemory, insert_100MP, 12000, 8400)->Unit(benchmark::kMillisecond)->Iterations(1);

// Peak memory of saving a shown picture of width x height pixels as PNG or BMP: the picture and
// its bit-plane view, and the file written as it is made.
void BM_SavePeakMemory(benchmark::State& state, const char* extension, int width, int height, double times)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.png"));
    const QString saved = dir.filePath(QStringLiteral("saved.") + QLatin1String(extension));
    SavePicture(bench::MakePhotoLikePicture(width, height, 100), path);
    double peak = 0;
    for (auto _ : state) {
        peak = std::max(peak, PeakInNewWindow(
                                  [&](TVelmoranMainForm& form) {
                                      form.SetFileChooser([&](QFileDialog*, const QString&) { return saved; });
                                      OpenThroughTheWindow(form, path);
                                  },
                                  [&](TVelmoranMainForm& form) {
                                      form.Control<QPushButton>("ImageSaveAs")->click();
                                      bench::AwaitPictureWork(form);
                                  }));
        QFile::remove(saved);
    }
    ReportPeak(state, peak, 4.0 * width * height, times);
}
BENCHMARK_CAPTURE(BM_SavePeakMemory, save_png_22MP, "png", 5820, 3880, 2.4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_SavePeakMemory, save_png_100MP, "png", 12000, 8400, 2.4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_SavePeakMemory, save_bmp_100MP, "bmp", 12000, 8400, 2.4)->Unit(benchmark::kMillisecond)->Iterations(1);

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
