#pragma once
// Running velmoran-cli in-process with fixed settings, no terminal, and standard input given.

#include "run_cli.h"

#include <sstream>
#include <string>
#include <vector>

struct CliRun {
    int status = 0;
    std::string out;
    std::string err;
};

inline velmoran::CliContext TestCliContext(const velmoran::RegionalSettings& regional = {})
{
    velmoran::CliContext context;
    context.regional = regional;
    context.fallback_key_phrase = "hobnail";
    context.threads = 2;
    context.ask_phrase_on_terminal = [] { return std::optional<std::string>(); };
    return context;
}

inline CliRun RunCliWith(const std::vector<std::string>& args, const std::string& input = {},
                         const velmoran::CliContext& context = TestCliContext())
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    CliRun run;
    run.status = velmoran::RunCli(args, in, out, err, context);
    run.out = out.str();
    run.err = err.str();
    return run;
}
