// peak_memory_launcher RESULT PROGRAM [ARG...]: runs the program and writes its exit status and
// its peak resident memory in KiB to the file RESULT. A program started straight from a test
// would inherit the test's own peak: the kernel carries a process's peak over into the program
// it executes, and this launcher is small.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fstream>

extern char** environ;

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    pid_t child = 0;
    if (posix_spawn(&child, argv[2], nullptr, nullptr, argv + 2, environ) != 0)
        return 2;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status))
        return 2;
    std::ofstream(argv[1]) << WEXITSTATUS(status) << ' ' << usage.ru_maxrss << '\n';
    return 0;
}
