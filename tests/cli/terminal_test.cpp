#include "terminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <algorithm>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// A terminal of the test's own: what is written to the master side is typed on the slave side,
// which the phrase is read from; what the slave side echoes comes out of the master side.
class PseudoTerminal {
public:
    PseudoTerminal()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0)
            slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
    }
    ~PseudoTerminal()
    {
        if (slave_ >= 0)
            ::close(slave_);
        if (master_ >= 0)
            ::close(master_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int Master() const { return master_; }
    int Slave() const { return slave_; }

    bool Echoes() const
    {
        termios settings{};
        return tcgetattr(slave_, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
    }

    void Type(const std::string& keys) const { ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }

    // Everything shown on the terminal so far.
    std::string Shown() const
    {
        std::string shown;
        const int flags = fcntl(master_, F_GETFL);
        fcntl(master_, F_SETFL, flags | O_NONBLOCK);
        char buffer[256];
        for (ssize_t got; (got = ::read(master_, buffer, sizeof buffer)) > 0;)
            shown.append(buffer, static_cast<std::size_t>(got));
        fcntl(master_, F_SETFL, flags);
        return shown;
    }

private:
    int master_ = -1;
    int slave_ = -1;
};

// Waits for a condition another thread or a signal handler brings about; false if it never comes.
bool Eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Waits for the child to stop (WUNTRACED) or end, as waitpid does, but kills it and gives
// nothing if that does not come within ten seconds.
std::optional<int> WaitForChild(pid_t child, int options)
{
    std::optional<int> status;
    const bool came = Eventually([&] {
        int now = 0;
        if (waitpid(child, &now, options | WNOHANG) != child)
            return false;
        status = now;
        return true;
    });
    if (!came) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return status;
}

TEST(ReadLineWithoutEcho, TypedPhraseStaysHiddenAfterTheCommandIsStoppedAndContinued)
{
    const PseudoTerminal terminal;
    ASSERT_GE(terminal.Slave(), 0);
    auto reading = std::async(std::launch::async, [&terminal] {
        return velmoran::ReadLineWithoutEcho(terminal.Slave(), terminal.Slave(), "Common phrase: ");
    });
    ASSERT_TRUE(Eventually([&] { return !terminal.Echoes(); }));

    // What a shell does on Ctrl-Z and "fg": it puts back its own settings, echo on, and continues
    // the command.
    termios shells{};
    ASSERT_EQ(tcgetattr(terminal.Slave(), &shells), 0);
    shells.c_lflag |= ECHO;
    ASSERT_EQ(tcsetattr(terminal.Slave(), TCSANOW, &shells), 0);
    ASSERT_EQ(kill(getpid(), SIGCONT), 0);

    EXPECT_TRUE(Eventually([&] { return !terminal.Echoes(); })) << "echo stays on once the command goes on";
    terminal.Type("secret phrase\n");
    EXPECT_EQ(reading.get(), "secret phrase");
    EXPECT_EQ(terminal.Shown().find("secret"), std::string::npos);
    EXPECT_TRUE(terminal.Echoes()) << "the terminal is left as the shell set it";
}

// Ctrl-Z stops the command with the terminal as it was before the phrase was asked, so that the
// shell's prompt echoes again, whatever the shell; "fg" takes echo away again. The reader runs
// in a process of its own, since the stop stops the whole process.
TEST(ReadLineWithoutEcho, StoppedCommandLeavesTheTerminalEchoing)
{
    const PseudoTerminal terminal;
    ASSERT_GE(terminal.Slave(), 0);
    ASSERT_TRUE(terminal.Echoes());
    int result[2];
    ASSERT_EQ(pipe(result), 0);
    const pid_t reader = fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        // Stopped as from an interactive shell, whatever the test runs under: a process group
        // of its own, whose parent is in the same session, is not orphaned (the kernel drops
        // Ctrl-Z there), and Ctrl-Z is not ignored.
        setpgid(0, 0);
        signal(SIGTSTP, SIG_DFL);
        const std::optional<std::string> line = velmoran::ReadLineWithoutEcho(terminal.Slave(), terminal.Slave(), "");
        const std::string got = line.value_or("(nothing)");
        _exit(::write(result[1], got.data(), got.size()) == static_cast<ssize_t>(got.size()) ? 0 : 1);
    }
    ::close(result[1]);
    ASSERT_TRUE(Eventually([&] { return !terminal.Echoes(); }));

    ASSERT_EQ(kill(reader, SIGTSTP), 0);
    const std::optional<int> stopped = WaitForChild(reader, WUNTRACED);
    ASSERT_TRUE(stopped.has_value()) << "the reader did not stop";
    EXPECT_TRUE(WIFSTOPPED(*stopped));
    EXPECT_TRUE(terminal.Echoes()) << "the shell finds the terminal echoing while the command is stopped";

    ASSERT_EQ(kill(reader, SIGCONT), 0);
    EXPECT_TRUE(Eventually([&] { return !terminal.Echoes(); })) << "echo goes off again once the command goes on";
    terminal.Type("secret phrase\n");
    const std::optional<int> ended = WaitForChild(reader, 0);
    ASSERT_TRUE(ended.has_value()) << "the reader did not end";
    EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0);
    char got[64] = {};
    EXPECT_EQ(std::string(got, static_cast<std::size_t>(std::max<ssize_t>(::read(result[0], got, sizeof got), 0))),
              "secret phrase");
    ::close(result[0]);
    EXPECT_EQ(terminal.Shown().find("secret"), std::string::npos);
    EXPECT_TRUE(terminal.Echoes());
}

} // namespace
