/*
 * Sets up the process before any argument or input is read, then hands both to RunCli, whose
 * result becomes the exit status.
 */
#include "run_cli.h"
#include "secret_input.h"
#include "terminal.h"

#include "interrupt_cleanup.h"
#include "undumpable_process.h"

#include <QCoreApplication>

#include <iostream>
#include <unistd.h>

int main(int argc, char* argv[])
{
    velmoran::MakeProcessUndumpable();
    velmoran::CleanUpOnInterrupt(velmoran::RestoreTerminalAfterInterrupt);
    // Picture plugins are found through the application object; nothing is parsed by Qt.
    QCoreApplication application(argc, argv);
    std::ios::sync_with_stdio(false);
    // Declared before the stream that points to it, so it is destroyed after it.
    velmoran::WipedInputBuffer input_buffer(STDIN_FILENO);
    std::istream input(&input_buffer);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return velmoran::RunCli(args, input, std::cout, std::cerr, velmoran::CliContext::FromProcess());
}
