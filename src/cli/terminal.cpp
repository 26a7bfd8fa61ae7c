#include "terminal.h"

#include <termios.h>
#include <unistd.h>

namespace velmoran {
namespace {

// Echo off for as long as it lives.
class EchoOff {
public:
    explicit EchoOff(int fd) : fd_(fd)
    {
        active_ = tcgetattr(fd_, &saved_) == 0;
        if (!active_)
            return;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        active_ = tcsetattr(fd_, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff()
    {
        if (active_)
            tcsetattr(fd_, TCSAFLUSH, &saved_);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    int fd_;
    termios saved_{};
    bool active_ = false;
};

} // namespace

std::optional<std::string> ReadLineWithoutEcho(int input_fd, int prompt_fd, std::string_view prompt)
{
    if (write(prompt_fd, prompt.data(), prompt.size()) < 0) {
        // The prompt is a courtesy; the phrase can be typed without it.
    }
    const EchoOff echo_off(input_fd);
    std::string line;
    char c = 0;
    while (true) {
        const ssize_t got = read(input_fd, &c, 1);
        if (got <= 0)
            return line.empty() ? std::nullopt : std::optional<std::string>(std::move(line));
        if (c == '\n')
            return line;
        if (c != '\r')
            line += c;
    }
}

} // namespace velmoran
