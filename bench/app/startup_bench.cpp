// Start-up to a shown window: the program's own start-up, as main runs it, against a bare Qt
// program that shows an empty QWidget of the same size, in the same run. Each start is a fresh
// process, started from this benchmark; the child reports the CPU time its process has used
// (loading libraries included) at the moment its window is exposed, through a pipe.
// A third child shows the bare window with one short label: what any window that shows text
// pays before its own work (the font configuration read, a font opened, glyphs shaped and drawn),
// beside which the program's own share can be read.

#include "../load_average.h"
#include "../paired_rounds.h"
#include "regional_settings.h"
#include "startup.h"
#include "undumpable_process.h"
#include "velmoran_application.h"
#include "velmoran_main_form.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace bench = velmoran::bench;

double ProcessSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Waits until the window is on screen, then tells the parent what start-up cost and leaves at
// once: tearing down is not start-up.
[[noreturn]] void ReportWhenExposed(QWidget& window, int report_fd)
{
    window.winId();
    while (!window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = ProcessSeconds();
    if (write(report_fd, &seconds, sizeof seconds) != sizeof seconds)
        _exit(EXIT_FAILURE);
    _exit(EXIT_SUCCESS);
}

[[noreturn]] void StartVelmoran(int argc, char** argv, int report_fd)
{
    velmoran::MakeProcessUndumpable();
    velmoran::KeepFileDialogHistoryUnwritten();
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    velmoran::VelmoranApplication app(argc, argv);
    velmoran::SetApplicationIdentity();
    static_cast<void>(velmoran::PictureFromCommandLine({QStringLiteral("velmoran")}));
    velmoran::Regional();
    const std::unique_ptr<velmoran::TVelmoranMainForm> form = velmoran::ShowMainWindow();
    ReportWhenExposed(*form, report_fd);
}

[[noreturn]] void StartBareWindow(int argc, char** argv, int report_fd)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(600, 514);
    window.show();
    ReportWhenExposed(window, report_fd);
}

[[noreturn]] void StartLabelledWindow(int argc, char** argv, int report_fd)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(600, 514);
    QLabel label(QStringLiteral("Password:"), &window);
    label.move(8, 352);
    window.show();
    ReportWhenExposed(window, report_fd);
}

struct Start {
    double cpu_seconds;
    double wall_seconds;
};

// Runs this program again as the given child and returns what its start-up cost.
Start RunChild(const char* which)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        std::abort();
    const std::string report_fd = std::to_string(fds[1]);
    char self[] = "/proc/self/exe";
    std::string child = which;
    char* argv[] = {self, child.data(), const_cast<char*>(report_fd.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], fds[1]); // clears close-on-exec in the child
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, &actions, nullptr, argv, environ) != 0)
        std::abort();
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    double cpu = 0;
    const bool reported = read(fds[0], &cpu, sizeof cpu) == sizeof cpu;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
    return {cpu, wall};
}

// Rounds alternate which side starts first, so that neither always starts on the page cache
// and scheduler state the other left, and the labelled window goes first or last in turn; each
// ratio is the median of the per-round ratios.
void BM_StartUpToShownWindow(benchmark::State& state)
{
    std::vector<double> program_cpu, bare_cpu, labelled_cpu, program_wall, bare_wall, labelled_wall;
    const auto start = [](const char* which, std::vector<double>& cpu, std::vector<double>& wall) {
        const Start started = RunChild(which);
        cpu.push_back(started.cpu_seconds);
        wall.push_back(started.wall_seconds);
    };
    bool programFirst = true;
    bool labelledFirst = true;
    for (auto _ : state) {
        const auto labelled = [&] { start("--start-labelled-window", labelled_cpu, labelled_wall); };
        if (labelledFirst)
            labelled();
        bench::RunRound(
            programFirst, [&] { start("--start-velmoran", program_cpu, program_wall); },
            [&] { start("--start-bare-window", bare_cpu, bare_wall); });
        if (!labelledFirst)
            labelled();
        labelledFirst = !labelledFirst;
    }
    state.counters["velmoran_cpu_ms"] = bench::Median(program_cpu) * 1e3;
    state.counters["bare_qwidget_cpu_ms"] = bench::Median(bare_cpu) * 1e3;
    bench::ReportRatio(state, "ratio", bench::RoundRatios(program_cpu, bare_cpu));
    state.counters["one_label_cpu_ms"] = bench::Median(labelled_cpu) * 1e3;
    bench::ReportRatio(state, "one_label_ratio", bench::RoundRatios(labelled_cpu, bare_cpu));
    state.counters["velmoran_wall_ms"] = bench::Median(program_wall) * 1e3;
    state.counters["bare_qwidget_wall_ms"] = bench::Median(bare_wall) * 1e3;
    bench::ReportRatio(state, "wall_ratio", bench::RoundRatios(program_wall, bare_wall));
    state.counters["load1"] = bench::LoadAverage();
}
BENCHMARK(BM_StartUpToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--start-velmoran") == 0)
        StartVelmoran(1, argv, std::atoi(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--start-bare-window") == 0)
        StartBareWindow(1, argv, std::atoi(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--start-labelled-window") == 0)
        StartLabelledWindow(1, argv, std::atoi(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
