#include "terminal.h"

#include "secret_input.h"

#include "secure_wipe.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <termios.h>
#include <unistd.h>

namespace velmoran {
namespace {

// The terminal's settings before and while echo is off, where an interrupt can put them back and
// a continued stop can take echo away again.
termios g_saved{};
termios g_quiet{};
std::atomic<int> g_echo_off_fd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

// Stopping on Ctrl-Z, set again each time the command goes on.
struct sigaction g_stop_action {};

// Ctrl-Z: the terminal goes back to how it was before echo went off, so that the shell echoes
// again whether or not it puts back settings of its own; then the command stops as it would
// have, once this returns.
void StopWithEchoBack(int) noexcept
{
    const int saved_errno = errno;
    if (const int fd = g_echo_off_fd.load(); fd >= 0)
        tcsetattr(fd, TCSANOW, &g_saved);
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    errno = saved_errno;
}

// "fg": echo goes off again as the command goes on, before the rest is typed; a shell that puts
// back its own settings on a stop leaves them, echo on, when it continues the command.
void EchoOffAgain(int) noexcept
{
    const int saved_errno = errno;
    if (const int fd = g_echo_off_fd.load(); fd >= 0) {
        tcsetattr(fd, TCSANOW, &g_quiet);
        if (g_stop_action.sa_handler == StopWithEchoBack)
            sigaction(SIGTSTP, &g_stop_action, nullptr);
    }
    errno = saved_errno;
}

// Runs the handler on the signal; a read it interrupts goes on reading the same line.
struct sigaction Action(void (*handler)(int)) noexcept
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return action;
}

// Echo off for as long as it lives.
class EchoOff {
public:
    explicit EchoOff(int fd) : fd_(fd)
    {
        if (tcgetattr(fd_, &g_saved) != 0)
            return;
        g_quiet = g_saved;
        g_quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        g_quiet.c_lflag |= ECHONL;
        const struct sigaction again = Action(EchoOffAgain);
        continued_handler_set_ = sigaction(SIGCONT, &again, &old_continued_) == 0;
        // A command whose shell has no job control ignores Ctrl-Z, and goes on ignoring it.
        g_stop_action = {};
        if (struct sigaction stop {}; sigaction(SIGTSTP, nullptr, &stop) == 0 && stop.sa_handler != SIG_IGN) {
            g_stop_action = Action(StopWithEchoBack);
            stop_handler_set_ = sigaction(SIGTSTP, &g_stop_action, &old_stop_) == 0;
        }
        // Known to the interrupt before the echo goes: a Ctrl-C meanwhile finds it to restore.
        g_echo_off_fd.store(fd_);
        if (tcsetattr(fd_, TCSAFLUSH, &g_quiet) != 0)
            g_echo_off_fd.store(-1);
    }
    ~EchoOff()
    {
        if (g_echo_off_fd.exchange(-1) >= 0)
            tcsetattr(fd_, TCSAFLUSH, &g_saved);
        if (stop_handler_set_)
            sigaction(SIGTSTP, &old_stop_, nullptr);
        if (continued_handler_set_)
            sigaction(SIGCONT, &old_continued_, nullptr);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    int fd_;
    bool continued_handler_set_ = false;
    bool stop_handler_set_ = false;
    struct sigaction old_continued_ {};
    struct sigaction old_stop_ {};
};

} // namespace

std::optional<std::string> ReadLineWithoutEcho(int input_fd, int prompt_fd, std::string_view prompt)
{
    if (write(prompt_fd, prompt.data(), prompt.size()) < 0) {
        // The prompt is a courtesy; the phrase can be typed without it.
    }
    const EchoOff echo_off(input_fd);
    std::string line;
    bool whole_line = false;
    char c = 0;
    while (read(input_fd, &c, 1) == 1) {
        whole_line = c == '\n';
        if (whole_line)
            break;
        if (c != '\r')
            AppendWithoutCopies(line, std::string_view(&c, 1));
    }
    SecureWipe(&c, 1);
    if (line.empty() && !whole_line)
        return std::nullopt;
    return line;
}

void RestoreTerminalAfterInterrupt() noexcept
{
    if (const int fd = g_echo_off_fd.exchange(-1); fd >= 0)
        tcsetattr(fd, TCSANOW, &g_saved);
}

} // namespace velmoran
