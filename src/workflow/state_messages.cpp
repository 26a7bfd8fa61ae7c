/*
 * Turns what was found in a state text into wording for the user. StateProblemsQuestion and
 * StateProblemsInOneLine both take their sentences from StateProblems::Descriptions(), so the two
 * differ only in how they lay them out.
 */
#include "state_messages.h"

namespace velmoran {

std::string UnrestoredCueNote(std::string_view name, std::string_view saved, std::string_view shown)
{
    return std::string(name) + ": the state holds " + std::string(saved) + ", the window shows " + std::string(shown);
}

std::string UnrestoredCuesMessage(const std::vector<std::string>& notes)
{
    // The heading comes back alone when there are no notes, so a caller wanting silence has to
    // test for that first.
    std::string message = "These cues could not be restored:";
    for (const std::string& note : notes)
        message += "\r\n" + note;
    return message;
}

std::string StateProblemsQuestion(const StateProblems& problems)
{
    std::string question = "This state text is not as Velmoran saves it, so the password may differ from the one "
                           "it was saved with:";
    for (const std::string& description : problems.Descriptions())
        question += "\r\n- " + description;
    return question + "\r\n\r\nApply it anyway?";
}

std::string StateProblemsInOneLine(const StateProblems& problems)
{
    // An empty line marks the first description, which gets no separator: two descriptions "a" and
    // "b" give "a; b".
    std::string line;
    for (const std::string& description : problems.Descriptions())
        line += (line.empty() ? "" : "; ") + description;
    return line;
}

} // namespace velmoran
