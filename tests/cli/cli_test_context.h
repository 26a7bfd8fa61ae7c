#pragma once
// Running velmoran-cli in-process with fixed settings, no terminal, and standard input given.

#include "run_cli.h"

#include "cue_catalogue.h"
#include "cue_text.h"
#include "key_block.h"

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

// The temperature and the count of a freshly started window, as its state text holds them.
inline const std::string kStartingValues = "_Temperature=21\r\n_HowMany=0\r\n";

// A state text as the window saves it, from the lines between "[PasswordState]" and "[Misc]":
// then the caption and the derived code of every checkbox cue.
inline std::string SavedState(const std::string& state_lines)
{
    std::string text = "[PasswordState]\r\n" + state_lines + "[Misc]\r\nProgramCaption=Velmoran\r\n[PasswordCodes]\r\n";
    for (const velmoran::CuePageControl* cue : velmoran::CueCatalogue())
        if (cue->Kind() == velmoran::CueKind::Checkbox)
            text += std::string(cue->name) + "=" +
                    std::string(velmoran::DeriveCodeLetters(cue->name, velmoran::kCodeLastIndex).View()) + "\r\n";
    return text;
}

// The state saved with these ticks and this phrase, the temperature and the count as at start.
inline std::string SavedState(const std::string& ticks, const std::string& phrase)
{
    return SavedState(ticks + kStartingValues + "CommonPhrase=" + phrase + "\r\n");
}
