// The real velmoran-cli holds a picture it works on about once: its peak memory on a picture of
// a few megapixels, less its peak on a tiny one, stays within a bound given as a multiple of the
// picture's size as 32-bit pixels. The bounds are generous, so that a machine's noise never
// fails them, yet each is well below what one more copy of the picture would cost.

#include "picture_files.h"

#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <string>
#include <vector>

namespace velmoran {
namespace {

constexpr int kWidth = 2400, kHeight = 1800;
constexpr double kPictureBytes = 4.0 * kWidth * kHeight;

QImage NoisePicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<quint32*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = random.generate() | 0xFF000000u;
    }
    return picture;
}

struct ProgramRun {
    int status = -1;
    double peak_bytes = 0;
};

// Runs the program with `args` in `folder`, through the launcher that measures it, and waits
// for it: its exit status and its peak resident memory.
ProgramRun RunCli(const std::vector<std::string>& args, const QString& folder)
{
    const std::string result = folder.toStdString() + "/peak";
    std::vector<std::string> words = {VELMORAN_PEAK_MEMORY_LAUNCHER, result, VELMORAN_CLI_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // The sanitizers' quarantine would keep freed memory resident and count it.
    std::string home = "HOME=" + folder.toStdString();
    std::string sanitizer = "ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
    std::vector<char*> env = {home.data(), sanitizer.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string cwd = folder.toStdString();
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t launcher = 0;
    ProgramRun run;
    int status = -1;
    if (posix_spawn(&launcher, argv[0], &actions, nullptr, argv.data(), env.data()) == 0 &&
        waitpid(launcher, &status, 0) == launcher && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        double peak_kib = 0;
        std::ifstream(result) >> run.status >> peak_kib;
        run.peak_bytes = peak_kib * 1024.0;
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

struct Command {
    const char* name;
    std::vector<std::string> args; // PICTURE stands for the picture's name
    int status;
    double bound; // of the peak above a tiny picture's, in pictures of 32-bit pixels
};

std::vector<std::string> WithPicture(std::vector<std::string> args, const std::string& picture)
{
    for (std::string& arg : args)
        if (arg == "PICTURE")
            arg = picture;
    return args;
}

class CliMemoryTest : public ::testing::TestWithParam<Command> {};

TEST_P(CliMemoryTest, PeakStaysWithinItsBound)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SavePicture(NoisePicture(kWidth, kHeight), folder.filePath("large.png"));
    SavePicture(NoisePicture(16, 16), folder.filePath("tiny.png"));
    QFile message(folder.filePath("message.txt"));
    ASSERT_TRUE(message.open(QIODevice::WriteOnly));
    message.write("a message");
    message.close();

    const Command& command = GetParam();
    const ProgramRun tiny = RunCli(WithPicture(command.args, "tiny.png"), folder.path());
    const ProgramRun large = RunCli(WithPicture(command.args, "large.png"), folder.path());
    ASSERT_EQ(tiny.status, command.status);
    ASSERT_EQ(large.status, command.status);
    const double pictures = (large.peak_bytes - tiny.peak_bytes) / kPictureBytes;
    RecordProperty("pictures", std::to_string(pictures));
    EXPECT_LE(pictures, command.bound) << command.name << " peaked at " << large.peak_bytes / 1e6 << " MB, "
                                       << tiny.peak_bytes / 1e6 << " MB on a tiny picture";
}

INSTANTIATE_TEST_SUITE_P(Commands, CliMemoryTest,
                         // Writing a PNG holds the bands being filtered and compressed beside the picture:
                         // 1.55 to 1.65 pictures here, by how the two threads happen to meet, where one
                         // more copy of the picture would take it past 2.5.
                         ::testing::Values(Command{"find", {"find", "PICTURE"}, 1, 1.4},
                                           Command{"hide", {"hide", "--message-file", "message.txt", "--force", "PICTURE", "out.png"}, 0, 1.8},
                                           Command{"clear", {"clear", "--force", "PICTURE", "out.png"}, 0, 1.8},
                                           Command{"planes", {"planes", "--force", "PICTURE", "out.png"}, 0, 1.8},
                                           // A BMP file is written a band of rows at a time.
                                           Command{"clear_to_bmp", {"clear", "--force", "PICTURE", "out.bmp"}, 0, 1.4}),
                         [](const ::testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmoran
