// The window's own work, end to end through its handlers, beside the pieces it is made of:
// the password with every cue ticked, opening a 24-megapixel picture, and hiding and finding a
// 1 MiB message with Random X.

#include "../thread_clock.h"
#include "../images/synthetic_pictures.h"

#include "velmoran_main_form.h"
#include "widgets/file_name_edit.h"

#include "bit_plane_view.h"
#include "key_block.h"
#include "naive_stegano.h"
#include "picture_files.h"
#include "qimage_bitmap.h"
#include "random_x_stegano.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace velmoran {
namespace {

using bench::ThreadSeconds;

std::unique_ptr<TVelmoranMainForm> QuietForm()
{
    auto form = std::make_unique<TVelmoranMainForm>();
    form->SetMessagePresenter([](QWidget*, const QString&) {});
    return form;
}

void BM_PasswordAllCuesTicked(benchmark::State& state)
{
    auto form = QuietForm();
    // A state text without code lines: every ticked cue derives its code, one digest each.
    QGuiApplication::clipboard()->setText(QStringLiteral("[PasswordState]\r\n"));
    form->ImportState->click();
    std::vector<std::string> names;
    for (const Component& c : form->Components())
        if (auto* box = qobject_cast<QCheckBox*>(c.object); box && c.tag == 9) {
            box->setChecked(true);
            names.push_back(c.name.toStdString());
        }
    std::array<std::uint8_t, 64> key{};
    double window = 0, digests = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        benchmark::DoNotOptimize(form->CalculatePassword());
        const double middle = ThreadSeconds();
        for (const std::string& name : names) // one digest per cue code, and one of the cue text
            HashPhraseToKey(name, key);
        HashPhraseToKey(names.front(), key);
        benchmark::DoNotOptimize(key);
        digests += ThreadSeconds() - middle;
        window += middle - start;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["window_us"] = window / n * 1e6;
    state.counters["bare_111_digests_us"] = digests / n * 1e6;
    state.counters["ratio"] = window / digests;
}
BENCHMARK(BM_PasswordAllCuesTicked)->Unit(benchmark::kMicrosecond);

struct Picture24 {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("photo.png"));
    Picture24() { SavePicture(bench::MakePhotoLikePicture(6000, 4000, 24), path); }
};

Picture24& Photo()
{
    static Picture24 photo;
    return photo;
}

// Each stage of opening as the window runs it, timed on its own. An attempt reads the picture in
// place and costs the 9 pixels of the length and kind fields, unless the random length it reads
// happens to fit the capacity: then it reads that many bytes before the checksum says no.
void BM_OpenPictureStages(benchmark::State& state)
{
    Photo();
    // The key of pictures hidden without a password, as the window's silent search uses it.
    std::array<std::uint8_t, 64> key{};
    HashPhraseToKey("hobnail", key);
    double decode = 0, view = 0, naive = 0, random_x = 0;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        QImage picture = LoadPicture(Photo().path);
        const double t1 = ThreadSeconds();
        QImage work = picture.copy();
        RenderBitPlanes(true, true, true, true, work);
        const double t2 = ThreadSeconds();
        {
            QImageReadView bitmap(picture);
            benchmark::DoNotOptimize(TNaiveStegano(bitmap).Extract());
        }
        const double t3 = ThreadSeconds();
        {
            QImageReadView bitmap(picture);
            TRandomXStegano engine(bitmap, key.data());
            benchmark::DoNotOptimize(engine.Extract());
        }
        const double t4 = ThreadSeconds();
        decode += t1 - t0;
        view += t2 - t1;
        naive += t3 - t2;
        random_x += t4 - t3;
    }
    const double n = static_cast<double>(state.iterations());
    const double whole = decode + view + naive + random_x;
    state.counters["decode_ms"] = decode / n * 1e3;
    state.counters["bit_plane_view_ms"] = view / n * 1e3;
    state.counters["naive_attempt_ms"] = naive / n * 1e3;
    state.counters["random_x_attempt_ms"] = random_x / n * 1e3;
    state.counters["decode_share"] = decode / whole;
    state.counters["whole_over_decode"] = whole / decode;
}
BENCHMARK(BM_OpenPictureStages)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening through the window's file-name field against the bare decode, in the same iteration.
void BM_OpenPictureThroughWindow(benchmark::State& state)
{
    auto form = QuietForm();
    Photo();
    form->OpenFileNameEdit->choose_file = [](QWidget*, const QString&) { return Photo().path; };
    double window = 0, decode = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        form->OpenFileNameEdit->BrowseButton()->click();
        const double middle = ThreadSeconds();
        benchmark::DoNotOptimize(LoadPicture(Photo().path));
        decode += ThreadSeconds() - middle;
        window += middle - start;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["window_ms"] = window / n * 1e3;
    state.counters["decode_ms"] = decode / n * 1e3;
    state.counters["ratio"] = window / decode;
}
BENCHMARK(BM_OpenPictureThroughWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

// Insert, then Extract, of a 1 MiB message with Random X in the 24-megapixel picture.
void BM_RandomXMegabyteThroughWindow(benchmark::State& state)
{
    auto form = QuietForm();
    form->OpenFileNameEdit->choose_file = [](QWidget*, const QString&) { return Photo().path; };
    form->OpenFileNameEdit->BrowseButton()->click();
    form->SetSteganoAlgorithmIndex(1);
    form->OpenText->setPlainText(QString(1 << 20, u'm'));
    double insert = 0, extract = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        form->SteganoInsert->click();
        const double middle = ThreadSeconds();
        form->SteganoExtractButton->click();
        extract += ThreadSeconds() - middle;
        insert += middle - start;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["insert_ms"] = insert / n * 1e3;
    state.counters["extract_ms"] = extract / n * 1e3;
}
BENCHMARK(BM_RandomXMegabyteThroughWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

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
