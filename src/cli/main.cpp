#include "run_cli.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char* argv[])
{
    // Picture plugins are found through the application object; nothing is parsed by Qt.
    QCoreApplication application(argc, argv);
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return velmoran::RunCli(args, std::cin, std::cout, std::cerr, velmoran::CliContext::FromProcess());
}
