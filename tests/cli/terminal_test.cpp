#include "terminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <future>
#include <string>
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

} // namespace
