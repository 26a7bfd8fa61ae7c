// Peak memory of opening a picture through the window's file-name field, beside the bound it
// must stay within: 2.2 times the picture in 32-bit form plus 150 MB for a picture opened into an
// empty window, 3.2 times for one opened while another is shown; of hiding a message in it with
// Insert, 2.2 times; and of saving the picture shown as PNG through Save As, 2.4 times. Run in a process of its own: the peak is read from the
// kernel's high-water mark of resident memory, which is reset before each opening or saving.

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

// Peak memory of opening a picture of width x height pixels, into an empty window or, with
// `reopen`, into one that shows a picture of that size already, above what the empty window
// holds; beside the bound, `times` the picture in 32-bit form plus 150 MB.
void BM_OpenPicturePeakMemory(benchmark::State& state, const char* extension, int width, int height, bool reopen,
                              double times)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.") + QLatin1String(extension));
    const QString shown = dir.filePath(QStringLiteral("shown.") + QLatin1String(extension));
    SavePicture(bench::MakePhotoLikePicture(width, height, 100), path);
    if (reopen)
        SavePicture(bench::MakePhotoLikePicture(width, height, 101), shown);
    const double picture = 4.0 * width * height;
    double peak = 0;
    for (auto _ : state) {
        auto form = std::make_unique<TVelmoranMainForm>();
        form->SetMessagePresenter([](QWidget*, const QString&) {});
        const double empty = bench::StatusBytes("VmRSS:");
        if (reopen)
            OpenThroughTheWindow(*form, shown);
        const double held = bench::StatusBytes("VmRSS:") - empty;
        peak = std::max(peak, held + bench::PeakOf([&] { OpenThroughTheWindow(*form, path); }));
    }
    state.counters["picture_MB"] = picture / kMB;
    state.counters["peak_MB"] = peak / kMB;
    state.counters["bound_MB"] = (times * picture + 150 * kMB) / kMB;
    state.counters["peak_over_picture"] = peak / picture;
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

// Peak memory of Insert on a shown picture of width x height pixels, above what the empty window
// holds: the picture and its bit-plane view, the work on the picture, and the view drawn again
// from the picture that holds the message once the covert sheet is shown.
void BM_InsertPeakMemory(benchmark::State& state, int width, int height)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.png"));
    SavePicture(bench::MakePhotoLikePicture(width, height, 100), path);
    const double picture = 4.0 * width * height;
    double peak = 0;
    for (auto _ : state) {
        auto form = std::make_unique<TVelmoranMainForm>();
        form->SetMessagePresenter([](QWidget*, const QString&) {});
        const double empty = bench::StatusBytes("VmRSS:");
        OpenThroughTheWindow(*form, path);
        form->Control<QPlainTextEdit>("OpenText")->setPlainText(QStringLiteral("A message of a few words."));
        const double held = bench::StatusBytes("VmRSS:") - empty;
        peak = std::max(peak, held + bench::PeakOf([&] {
                                  form->Control<QPushButton>("SteganoInsert")->click();
                                  bench::AwaitPictureWork(*form);
                                  form->Control<QTabWidget>("SteganographyPageControl")
                                      ->setCurrentWidget(form->Control<QWidget>("CovertImageSheet"));
                              }));
    }
    state.counters["picture_MB"] = picture / kMB;
    state.counters["peak_MB"] = peak / kMB;
    state.counters["bound_MB"] = (2.2 * picture + 150 * kMB) / kMB;
    state.counters["peak_over_picture"] = peak / picture;
}
BENCHMARK_CAPTURE(BM_InsertPeakMemory, insert_22MP, 5820, 3880)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_InsertPeakMemory, insert_100MP, 12000, 8400)->Unit(benchmark::kMillisecond)->Iterations(1);

// Peak memory of saving a shown picture of width x height pixels as PNG, above what the empty
// window holds: the picture and its bit-plane view, and the file written as it is compressed.
void BM_SavePngPeakMemory(benchmark::State& state, int width, int height)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.png"));
    const QString saved = dir.filePath(QStringLiteral("saved.png"));
    SavePicture(bench::MakePhotoLikePicture(width, height, 100), path);
    const double picture = 4.0 * width * height;
    double peak = 0;
    for (auto _ : state) {
        auto form = std::make_unique<TVelmoranMainForm>();
        form->SetMessagePresenter([](QWidget*, const QString&) {});
        form->SetFileChooser([&](QFileDialog*, const QString&) { return saved; });
        const double empty = bench::StatusBytes("VmRSS:");
        OpenThroughTheWindow(*form, path);
        const double held = bench::StatusBytes("VmRSS:") - empty;
        peak = std::max(peak, held + bench::PeakOf([&] {
                                  form->Control<QPushButton>("ImageSaveAs")->click();
                                  bench::AwaitPictureWork(*form);
                              }));
        QFile::remove(saved);
    }
    state.counters["picture_MB"] = picture / kMB;
    state.counters["peak_MB"] = peak / kMB;
    state.counters["bound_MB"] = (2.4 * picture + 150 * kMB) / kMB;
    state.counters["peak_over_picture"] = peak / picture;
}
BENCHMARK_CAPTURE(BM_SavePngPeakMemory, save_png_22MP, 5820, 3880)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_SavePngPeakMemory, save_png_100MP, 12000, 8400)->Unit(benchmark::kMillisecond)->Iterations(1);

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
