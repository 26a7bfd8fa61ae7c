// The section STATE FILES of velmoran-cli(1) describes the state text the program writes: every
// kind of line it holds, and the checkbox cues by the names and in the order of the catalogue.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cue_catalogue.h"
#include "state_list.h"
#include "state_text.h"

namespace velmoran {
namespace {

// The source lines of the section, without its heading.
std::vector<std::string> StateFilesSection()
{
    std::ifstream page(VELMORAN_CLI_MANUAL_PAGE);
    EXPECT_TRUE(page) << "cannot read " << VELMORAN_CLI_MANUAL_PAGE;
    std::vector<std::string> section;
    bool inside = false;
    for (std::string line; std::getline(page, line);) {
        if (line.starts_with(".SH "))
            inside = line == ".SH STATE FILES";
        else if (inside)
            section.push_back(line);
    }
    return section;
}

bool HasLineStartingWith(const std::vector<std::string>& lines, const std::string& start)
{
    for (const std::string& line : lines) {
        if (line.starts_with(start))
            return true;
    }
    return false;
}

// Page caption -> the names listed under it: an entry ".TP", ".I caption", then the names
// separated by commas, over as many text lines as they take.
std::map<std::string, std::vector<std::string>> ListedCuesByPage(const std::vector<std::string>& section)
{
    std::map<std::string, std::vector<std::string>> listed;
    for (std::size_t i = 0; i + 2 < section.size(); ++i) {
        if (section[i] != ".TP" || !section[i + 1].starts_with(".I "))
            continue;
        std::vector<std::string>& names = listed[section[i + 1].substr(3)];
        for (std::size_t j = i + 2; j < section.size() && !section[j].starts_with("."); ++j) {
            std::istringstream words(section[j]);
            for (std::string word; words >> word;) {
                if (word.ends_with(","))
                    word.pop_back();
                names.push_back(word);
            }
        }
    }
    return listed;
}

TEST(ManualPage, ListsTheCheckboxCuesOfEachPageInCatalogueOrder)
{
    std::map<std::string, std::vector<std::string>> expected;
    for (const CuePageControl* cue : CueCatalogue()) {
        if (cue->Kind() == CueKind::Checkbox)
            expected[CuePages()[static_cast<std::size_t>(cue->page)].caption].push_back(cue->name);
    }
    const std::map<std::string, std::vector<std::string>> listed = ListedCuesByPage(StateFilesSection());
    for (const auto& [page, names] : expected)
        EXPECT_EQ(listed.count(page) ? listed.at(page) : std::vector<std::string>{}, names) << "page " << page;
}

TEST(ManualPage, DescribesEveryKindOfLineTheStateTextHolds)
{
    // A state with every kind of line: a ticked cue, both spin edits, the calendar, the phrase,
    // the caption, the section headers and the codes.
    std::vector<CueSnapshot> cues;
    for (const CuePageControl* cue : CueCatalogue())
        cues.push_back({cue->name, cue->Kind(), cue->Kind() == CueKind::Checkbox, std::to_string(cue->value)});
    StateList state;
    CaptureState(state, cues, "45658", "pinecone", "Velmoran");

    const std::vector<std::string> section = StateFilesSection();
    for (const SecretString& line : state.Lines()) {
        const std::size_t equals = line.find('=');
        const std::string name(line.View().substr(0, equals));
        const CuePageControl* cue = FindCue(name.c_str());
        const CuePageControl* ticked_cue = name.starts_with("_") ? FindCue(name.c_str() + 1) : nullptr;
        std::string entry;
        if (equals == std::string::npos)
            entry = ".B " + line;
        else if (cue && cue->Kind() == CueKind::Checkbox)
            entry = ".IB NAME = CODE";
        else if (ticked_cue && ticked_cue->Kind() == CueKind::Checkbox)
            entry = ".BI _ NAME =1";
        else
            entry = ".BI " + name + "= ";
        EXPECT_TRUE(HasLineStartingWith(section, entry)) << "no entry \"" << entry << "\" for the line " << line;
    }
}

} // namespace
} // namespace velmoran
