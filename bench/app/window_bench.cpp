// The window's own work, end to end through its handlers, beside the pieces it is made of:
// the password with every cue ticked, opening a 24-megapixel picture, and hiding and finding a
// 1 MiB message with Random X, and how long the window stops answering during work on a
// 100-megapixel picture on a busy machine. Where the window is set beside a piece, both run in
// alternating rounds and the ratio is the median of the per-round ratios, with its quartiles.

#include "../load_average.h"
#include "../paired_rounds.h"
#include "../images/synthetic_pictures.h"

#include "regional_settings.h"
#include "velmoran_main_form.h"
#include "widgets/date_time_calendar.h"
#include "busy_load.h"
#include "picture_work_wait.h"
#include "widgets/file_name_edit.h"

#include "bit_plane_view.h"
#include "cue_catalogue.h"
#include "cue_text.h"
#include "date_fragment.h"
#include "key_block.h"
#include "naive_stegano.h"
#include "picture_detectability.h"
#include "picture_files.h"
#include "qimage_bitmap.h"
#include "random_x_plan.h"
#include "random_x_stegano.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmoran {
namespace {

using bench::Median;
using bench::ReportRatio;
using bench::RoundRatios;
using bench::AwaitPictureWork;
using bench::ThreadSeconds;
using bench::WallSeconds;

std::unique_ptr<TVelmoranMainForm> QuietForm()
{
    auto form = std::make_unique<TVelmoranMainForm>();
    form->SetMessagePresenter([](QWidget*, const QString&) {});
    // An incomplete state is applied when the window asks.
    form->SetConfirmer([](QWidget*, const QString&) { return true; });
    return form;
}

// The cue text the window digests, built from its controls the way it does.
SecretString WindowCueText(const TVelmoranMainForm& form)
{
    std::vector<CueSnapshot> cues;
    for (const Component& c : form.Components()) {
        if (c.tag != kCueTag)
            continue;
        if (auto* box = qobject_cast<QCheckBox*>(c.object))
            cues.push_back({c.name.toStdString(), CueKind::Checkbox, box->isChecked(), {}});
        else if (auto* spin = qobject_cast<QSpinBox*>(c.object))
            cues.push_back({c.name.toStdString(), CueKind::SpinEdit, false, spin->text().toStdString()});
    }
    std::optional<std::string> fragment;
    if (form.Control<QCheckBox>("UseCalendar")->isChecked()) {
        const QDate date = form.Control<velmoran::DateTimeCalendar>("Calendar")->DateTime().date();
        fragment = DateFragment(date.year(), date.month(), date.day(), Regional().date_separator);
    }
    return AssembleCueText(form.Control<QLineEdit>("CommonPhrase")->text().toStdString(), fragment, cues, form.State());
}

// The reference: one bare digest per cue code, and one of the real cue text.
void BM_PasswordAllCuesTicked(benchmark::State& state)
{
    auto form = QuietForm();
    // A state text without code lines: every ticked cue derives its code, one digest each.
    QGuiApplication::clipboard()->setText(QStringLiteral("[PasswordState]\r\n"));
    form->Control<QPushButton>("ImportState")->click();
    std::vector<std::string> names;
    for (const Component& c : form->Components())
        if (auto* box = qobject_cast<QCheckBox*>(c.object); box && c.tag == kCueTag) {
            box->setChecked(true);
            names.push_back(c.name.toStdString());
        }
    const SecretString cueText = WindowCueText(*form);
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

// The key of pictures hidden without a password, as the window's silent search uses it.
std::array<std::uint8_t, 64> SilentSearchKey()
{
    std::array<std::uint8_t, 64> key{};
    HashPhraseToKey("hobnail", key);
    return key;
}

// The capacity units the silent search's Random X attempt reads in the picture: 3 for the
// length field when the length it reads does not fit the capacity, else about that length.
double RandomXUnitsRead(const QImage& picture)
{
    const auto key = SilentSearchKey();
    QImageReadView bitmap(picture);
    TRandomXStegano engine(bitmap, key.data());
    benchmark::DoNotOptimize(engine.Extract());
    return engine.BytesUsed();
}

// The usual picture: the length the Random X attempt reads is larger than the capacity, so the
// attempt costs the 9 pixels of the length and kind fields. A random length fits the capacity
// of 21/90 of the pixels one time in three, and it does in the photo: there the top three bits
// of the length, in the eighth pixel of the walk, are turned over. A length that fitted was
// below 5.6 million, the capacity, so its top bit was clear; now it is 2^23 or more.
struct UsualPicture {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("usual.png"));
    UsualPicture()
    {
        QImage picture = LoadPicture(Photo().path);
        if (RandomXUnitsRead(picture) > 3) {
            const auto key = SilentSearchKey();
            QImageBitmap bitmap(picture);
            TRandomXStegano engine(bitmap, key.data());
            Pixel32* lengthTop = nullptr;
            for (int i = 0; i < 8; ++i)
                lengthTop = engine.NextPixel();
            *lengthTop ^= HiddenBits;
            engine.ClearMarks();
        }
        SavePicture(picture, path);
    }
};

// The unlucky picture: the Random X attempt reads a length that fits the capacity, so it reads
// that many bytes before the checksum refuses them. Made by hiding a message of the whole
// capacity and then spoiling the hidden bits of one row, which the frame crosses.
struct UnluckyPicture {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("unlucky.png"));
    UnluckyPicture()
    {
        QImage picture = LoadPicture(Photo().path);
        const auto key = SilentSearchKey();
        {
            QImageBitmap bitmap(picture);
            TRandomXStegano engine(bitmap, key.data());
            engine.ClearMarks();
            const std::vector<std::uint8_t> message(static_cast<std::size_t>(engine.Capacity() - 8), 'u');
            engine.Insert(message, 0);
        }
        auto* row = reinterpret_cast<std::uint32_t*>(picture.scanLine(picture.height() / 2));
        for (int x = 0; x < picture.width(); ++x)
            row[x] ^= 0x00010101u;
        SavePicture(picture, path);
    }
};

const QString& UsualPath()
{
    static UsualPicture usual;
    return usual.path;
}

const QString& UnluckyPath()
{
    static UnluckyPicture unlucky;
    return unlucky.path;
}

// Each stage of opening, timed on its own, one after the other on this thread: the decode,
// the bit-plane view (a copy of the picture, drawn over), the two attempts of the search, each
// reading the picture in place, and the estimate of what standard analysis would say. Beside
// them, what the Random X attempt costs when its walk was drawn ahead, as opening a large
// picture has it drawn while the file is decoded.
void BM_OpenPictureStages(benchmark::State& state, const QString& (*path)())
{
    const auto key = SilentSearchKey();
    std::vector<double> decode, view, naive, random_x, estimate, whole, planned;
    double unitsRead = 0;
    for (auto _ : state) {
        const double t0 = WallSeconds();
        QImage picture = LoadPicture(path());
        const double t1 = WallSeconds();
        QImage work = picture.copy();
        RenderBitPlanes(true, true, true, true, work);
        const double t2 = WallSeconds();
        {
            QImageReadView bitmap(picture);
            benchmark::DoNotOptimize(TNaiveStegano(bitmap).Extract());
        }
        const double t3 = WallSeconds();
        {
            QImageReadView bitmap(picture);
            TRandomXStegano engine(bitmap, key.data());
            benchmark::DoNotOptimize(engine.Extract());
            unitsRead = engine.BytesUsed();
        }
        const double t4 = WallSeconds();
        {
            WorkProgress unwatched;
            benchmark::DoNotOptimize(EstimatePictureDetectability(picture, unwatched));
        }
        const double t5 = WallSeconds();
        {
            RandomXPlan plan(picture.width(), picture.height(), key.data(), std::size_t{128} << 20);
            plan.AwaitDrawing();
            QImageReadView bitmap(picture);
            TRandomXStegano engine(bitmap, key.data());
            engine.FollowPlan(plan);
            const double start = WallSeconds();
            benchmark::DoNotOptimize(engine.Extract());
            planned.push_back(WallSeconds() - start);
        }
        decode.push_back(t1 - t0);
        view.push_back(t2 - t1);
        naive.push_back(t3 - t2);
        random_x.push_back(t4 - t3);
        estimate.push_back(t5 - t4);
        whole.push_back(t5 - t0);
    }
    state.counters["decode_ms"] = Median(decode) * 1e3;
    state.counters["bit_plane_view_ms"] = Median(view) * 1e3;
    state.counters["naive_attempt_ms"] = Median(naive) * 1e3;
    state.counters["random_x_attempt_ms"] = Median(random_x) * 1e3;
    state.counters["random_x_units_read"] = unitsRead;
    state.counters["random_x_planned_attempt_ms"] = Median(planned) * 1e3;
    state.counters["estimate_ms"] = Median(estimate) * 1e3;
    ReportRatio(state, "stages_over_decode", RoundRatios(whole, decode));
}
BENCHMARK_CAPTURE(BM_OpenPictureStages, usual, &UsualPath)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_OpenPictureStages, unlucky, &UnluckyPath)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening through the window's file-name field, end to end until the result is shown, against
// the bare decode, in alternating rounds. Both on the wall clock: the window's work runs on other
// threads. The goal is whole_over_decode at most goal_over_decode.
void ReportOpenRatio(benchmark::State& state, const QString& path, double goal)
{
    auto form = QuietForm();
    form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->choose_file = [path](QWidget*, const QString&) { return path; };
    const auto timed = [](auto&& work) {
        const double start = WallSeconds();
        work();
        return WallSeconds() - start;
    };
    std::vector<double> window, decode;
    bool windowFirst = true;
    for (auto _ : state) {
        const auto open = [&] {
            window.push_back(timed([&] {
                form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->BrowseButton()->click();
                AwaitPictureWork(*form);
            }));
        };
        const auto bare = [&] { decode.push_back(timed([&] { benchmark::DoNotOptimize(LoadPicture(path)); })); };
        bench::RunRound(windowFirst, open, bare);
    }
    state.counters["window_ms"] = Median(window) * 1e3;
    state.counters["decode_ms"] = Median(decode) * 1e3;
    state.counters["random_x_units_read"] = RandomXUnitsRead(LoadPicture(path));
    ReportRatio(state, "whole_over_decode", RoundRatios(window, decode));
    state.counters["goal_over_decode"] = goal;
    state.counters["load1"] = bench::LoadAverage();
}

void BM_OpenPictureThroughWindow(benchmark::State& state)
{
    ReportOpenRatio(state, UsualPath(), 1.2);
}
BENCHMARK(BM_OpenPictureThroughWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenUnluckyPictureThroughWindow(benchmark::State& state)
{
    ReportOpenRatio(state, UnluckyPath(), 1.4);
}
BENCHMARK(BM_OpenUnluckyPictureThroughWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// The longest time the window's event loop did not answer while a piece of work ran: a timer
// at 5 ms notes the largest gap between two of its ticks.
double LongestStallMs(TVelmoranMainForm& form, const std::function<void()>& press)
{
    double last = WallSeconds();
    double longest = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const double now = WallSeconds();
        longest = std::max(longest, now - last);
        last = now;
    });
    timer.start(5);
    last = WallSeconds();
    press();
    longest = std::max(longest, WallSeconds() - last); // the press itself, before the loop runs
    last = WallSeconds();
    AwaitPictureWork(form);
    longest = std::max(longest, WallSeconds() - last);
    return longest * 1e3;
}

// Opening, hiding 1 MiB with Random X in, saving a 100-megapixel picture and choosing another
// bit plane for its view, on a machine as busy as the argument says, against the goal that the
// window never stalls longer than 100 ms. A round does the four; the figure is the median of
// the rounds' longest stalls over the goal, with its quartiles.
void BM_LongestStall100Megapixels(benchmark::State& state)
{
    constexpr double kGoalMs = 100;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.png"));
    const QString saved = dir.filePath(QStringLiteral("saved.png"));
    SavePicture(bench::MakePhotoLikePicture(10000, 10000, 100), path);
    auto form = QuietForm();
    form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->choose_file = [&](QWidget*, const QString&) { return path; };
    form->SetFileChooser([&](QFileDialog*, const QString&) { return saved; });
    form->SetSteganoAlgorithmIndex(1);
    form->Control<QPlainTextEdit>("OpenText")->setPlainText(QString(1 << 20, u'm'));
    std::vector<double> open, hide, save, plane, longest;
    const bench::BusyLoad load(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto* browse = form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->BrowseButton();
        open.push_back(LongestStallMs(*form, [&] { browse->click(); }));
        hide.push_back(LongestStallMs(*form, [&] { form->Control<QPushButton>("SteganoInsert")->click(); }));
        save.push_back(LongestStallMs(*form, [&] { form->Control<QPushButton>("ImageSaveAs")->click(); }));
        auto* red = form->Control<QCheckBox>("RedPlane");
        plane.push_back(LongestStallMs(*form, [&] { red->setChecked(!red->isChecked()); }));
        longest.push_back(std::max({open.back(), hide.back(), save.back(), plane.back()}));
    }
    state.counters["open_stall_ms"] = Median(open);
    state.counters["hide_stall_ms"] = Median(hide);
    state.counters["save_stall_ms"] = Median(save);
    state.counters["plane_stall_ms"] = Median(plane);
    ReportRatio(state, "longest_stall_ms", longest);
    std::vector<double> overGoal(longest.size());
    std::transform(longest.begin(), longest.end(), overGoal.begin(), [](double ms) { return ms / kGoalMs; });
    ReportRatio(state, "stall_over_goal", overGoal);
    state.counters["busy_threads_added"] = load.ThreadsAdded();
    state.counters["load1"] = bench::LoadAverage();
}
BENCHMARK(BM_LongestStall100Megapixels)->Arg(5)->ArgName("load")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Insert, then Extract, of a 1 MiB message with Random X in the 24-megapixel picture.
void BM_RandomXMegabyteThroughWindow(benchmark::State& state)
{
    auto form = QuietForm();
    form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->choose_file = [](QWidget*, const QString&) { return Photo().path; };
    form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->BrowseButton()->click();
    AwaitPictureWork(*form);
    form->SetSteganoAlgorithmIndex(1);
    form->Control<QPlainTextEdit>("OpenText")->setPlainText(QString(1 << 20, u'm'));
    double insert = 0, extract = 0;
    for (auto _ : state) {
        const double start = WallSeconds();
        form->Control<QPushButton>("SteganoInsert")->click();
        AwaitPictureWork(*form);
        const double middle = WallSeconds();
        form->Control<QPushButton>("SteganoExtractButton")->click();
        AwaitPictureWork(*form);
        extract += WallSeconds() - middle;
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
