// The window's own work, end to end through its handlers, beside the pieces it is made of:
// the password with every cue ticked, opening a 24-megapixel picture, and hiding and finding a
// 1 MiB message with Random X. Where the window is set beside a piece, both run in alternating
// rounds and the ratio is the median of the per-round ratios, with its quartiles.

#include "../paired_rounds.h"
#include "../images/synthetic_pictures.h"

#include "regional_settings.h"
#include "velmoran_main_form.h"
#include "widgets/date_time_calendar.h"
#include "widgets/file_name_edit.h"

#include "bit_plane_view.h"
#include "cue_text.h"
#include "date_fragment.h"
#include "key_block.h"
#include "naive_stegano.h"
#include "picture_files.h"
#include "qimage_bitmap.h"
#include "random_x_stegano.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmoran {
namespace {

using bench::Median;
using bench::ReportRatio;
using bench::RoundRatios;
using bench::ThreadSeconds;

std::unique_ptr<TVelmoranMainForm> QuietForm()
{
    auto form = std::make_unique<TVelmoranMainForm>();
    form->SetMessagePresenter([](QWidget*, const QString&) {});
    return form;
}

// The cue text the window digests, built from its controls the way it does.
std::string WindowCueText(const TVelmoranMainForm& form)
{
    std::vector<CueSnapshot> cues;
    for (const Component& c : form.Components()) {
        if (c.tag != 9)
            continue;
        if (auto* box = qobject_cast<QCheckBox*>(c.object))
            cues.push_back({c.name.toStdString(), CueKind::Checkbox, box->isChecked(), {}});
        else if (auto* spin = qobject_cast<QSpinBox*>(c.object))
            cues.push_back({c.name.toStdString(), CueKind::SpinEdit, false, spin->text().toStdString()});
    }
    std::optional<std::string> fragment;
    if (form.UseCalendar->isChecked()) {
        const QDate date = form.Calendar->DateTime().date();
        fragment = DateFragment(date.year(), date.month(), date.day(), Regional().date_separator);
    }
    return AssembleCueText(form.CommonPhrase->text().toStdString(), fragment, cues, form.State());
}

// The reference: one bare digest per cue code, and one of the real cue text.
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
    const std::string cueText = WindowCueText(*form);
    std::array<std::uint8_t, 64> key{};
    form->CalculatePassword();
    HashPhraseToKey(cueText, key);
    if (key != form->Key())
        return state.SkipWithError("the reference's cue text is not the window's");
    const bench::RoundTimes t = bench::MeasureRounds(
        state, 1, [&] { benchmark::DoNotOptimize(form->CalculatePassword()); },
        [&] {
            for (const std::string& name : names)
                HashPhraseToKey(name, key);
            HashPhraseToKey(cueText, key);
            benchmark::DoNotOptimize(key);
        });
    state.counters["window_us"] = Median(t.ours) * 1e6;
    state.counters["bare_digests_us"] = Median(t.reference) * 1e6;
    ReportRatio(state, "ratio", RoundRatios(t.ours, t.reference));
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
    std::vector<double> decode, view, naive, random_x, whole;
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
        decode.push_back(t1 - t0);
        view.push_back(t2 - t1);
        naive.push_back(t3 - t2);
        random_x.push_back(t4 - t3);
        whole.push_back(t4 - t0);
    }
    state.counters["decode_ms"] = Median(decode) * 1e3;
    state.counters["bit_plane_view_ms"] = Median(view) * 1e3;
    state.counters["naive_attempt_ms"] = Median(naive) * 1e3;
    state.counters["random_x_attempt_ms"] = Median(random_x) * 1e3;
    ReportRatio(state, "whole_over_decode", RoundRatios(whole, decode));
}
BENCHMARK(BM_OpenPictureStages)->Unit(benchmark::kMillisecond)->Iterations(5);

// Opening through the window's file-name field against the bare decode.
void BM_OpenPictureThroughWindow(benchmark::State& state)
{
    auto form = QuietForm();
    Photo();
    form->OpenFileNameEdit->choose_file = [](QWidget*, const QString&) { return Photo().path; };
    const bench::RoundTimes t = bench::MeasureRounds(
        state, 1, [&] { form->OpenFileNameEdit->BrowseButton()->click(); },
        [&] { benchmark::DoNotOptimize(LoadPicture(Photo().path)); });
    state.counters["window_ms"] = Median(t.ours) * 1e3;
    state.counters["decode_ms"] = Median(t.reference) * 1e3;
    ReportRatio(state, "ratio", RoundRatios(t.ours, t.reference));
}
BENCHMARK(BM_OpenPictureThroughWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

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
