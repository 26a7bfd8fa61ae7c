/*
 * Goes through a state text line by line, looks each name up in a table built from the cue
 * catalogue, and collects what would change the password when the text is applied. StateChecker
 * first reads the two ticks that other checks depend on, then notes headers and the first line of
 * each known name, and last derives what is missing from those notes. StateProblems::Descriptions
 * turns the collected lists into sentences. The flag for an unended last line is only reported
 * here; the caller has to set it.
 */
#include "state_problems.h"

#include "spin_text.h"

#include "cue_catalogue.h"
#include "date_time_number.h"
#include "state_text.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

namespace velmoran {
namespace {

constexpr std::string_view kMiscSectionHeader = "[Misc]";
constexpr std::string_view kCodesSectionHeader = "[PasswordCodes]";
constexpr std::string_view kUseCalendarCue = "UseCalendar";

// Enough of a line to find it in an editor, without filling a terminal with a stray phrase.
constexpr std::size_t kShownLineBytes = 40;
// Cues named one by one before the rest are counted.
constexpr std::size_t kNamedCues = 5;

// What a name stands for, which decides how CheckValue judges its value.
enum class LineKind { Tick, SpinValue, Code, Calendar, Phrase, Caption };

struct KnownName {
    LineKind kind;
    std::string cue; // the cue it is about, for ticks, spin values and codes
};

// Changes only the bytes A to Z, whatever the locale, so UTF-8 sequences in a name pass through
// unaltered.
std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Every name a state text may hold, in lower case: lookups ignore letter case.
const std::map<std::string, KnownName>& KnownNames()
{
    // Built on the first call and shared from then on; callers may keep iterators into it because
    // it never changes afterwards.
    static const std::map<std::string, KnownName> names = [] {
        std::map<std::string, KnownName> known;
        for (const CuePageControl* cue : CueCatalogue()) {
            const std::string name = cue->name;
            // A checkbox's two names mean different things: with "_" it is the tick, without it
            // the code. A spin edit's two names both hold its value.
            if (cue->Kind() == CueKind::Checkbox) {
                known.emplace(AsciiLower("_" + name), KnownName{LineKind::Tick, name});
                known.emplace(AsciiLower(name), KnownName{LineKind::Code, name});
            } else {
                // Applying reads the plain name first, saving writes the "_" one.
                known.emplace(AsciiLower("_" + name), KnownName{LineKind::SpinValue, name});
                known.emplace(AsciiLower(name), KnownName{LineKind::SpinValue, name});
            }
        }
        known.emplace(AsciiLower(kCalendarKey), KnownName{LineKind::Calendar, {}});
        known.emplace(AsciiLower(kCommonPhraseKey), KnownName{LineKind::Phrase, {}});
        known.emplace(AsciiLower(kProgramCaptionKey), KnownName{LineKind::Caption, {}});
        return known;
    }();
    return names;
}

bool IsSectionHeader(std::string_view line)
{
    // Headers must match exactly, unlike names. A line "[misc]" is therefore reported as having no
    // "=", and "[Misc]" is reported as missing too.
    return line == kStateSectionHeader || line == kMiscSectionHeader || line == kCodesSectionHeader;
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// The start of the line, cut before a whole UTF-8 character, control characters shown as "?".
std::string Shortened(std::string_view line)
{
    // Steps back while the first byte left out is a UTF-8 continuation byte. With a two-byte
    // character at offsets 39 and 40, the cut moves from 40 to 39 and the whole character is
    // dropped.
    std::size_t length = std::min(line.size(), kShownLineBytes);
    while (length < line.size() && length > 0 && (static_cast<unsigned char>(line[length]) & 0xC0) == 0x80)
        --length;
    std::string shown;
    for (const char c : line.substr(0, length))
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    if (length < line.size())
        shown += "...";
    return shown;
}

// Joins the first count items; count must not exceed items.size(), as it is not checked here.
std::string Join(const std::vector<std::string>& items, std::size_t count)
{
    std::string joined;
    for (std::size_t i = 0; i < count; ++i)
        joined += (i == 0 ? "" : ", ") + items[i];
    return joined;
}

// Serves one Check: the result is moved out at the end, and the state is held by reference, so it
// must outlive the checker.
class StateChecker {
public:
    // Both ticks are looked up before any line is checked, because a tick may stand below the
    // temperature or calendar line whose check depends on it.
    StateChecker(const StateList& state, char decimal_separator, char thousands_separator)
        : state_(state), decimal_separator_(decimal_separator), thousands_separator_(thousands_separator),
          fahrenheit_(IsTicked(state, kFahrenheitCue)), use_calendar_(IsTicked(state, kUseCalendarCue))
    {
    }

    StateProblems Check()
    {
        const SecretLines& lines = state_.Lines();
        for (std::size_t index = 0; index < lines.size(); ++index)
            CheckLine(index + 1, lines[index]);
        // Has to follow the loop, which fills first_lines_ and headers_; before it, everything
        // would seem missing.
        FindMissingLines();
        // Looking up the value rather than the name catches a code line that is absent and one
        // that is there but empty.
        for (const CuePageControl* cue : CueCatalogue())
            if (cue->Kind() == CueKind::Checkbox && state_.Lookup(cue->name).empty())
                problems_.cues_without_code.emplace_back(cue->name);
        return std::move(problems_);
    }

private:
    void CheckLine(std::size_t number, std::string_view line)
    {
        if (IsBlank(line))
            return;
        if (IsSectionHeader(line)) {
            headers_.emplace_back(line);
            return;
        }
        // The first "=" splits the line, so a phrase may contain more of them: "CommonPhrase=a=b"
        // has the value "a=b".
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            Fault(number, Shortened(line), "no \"=\", so it is neither a cue nor a code");
            return;
        }
        const std::string_view name = std::string_view(line).substr(0, equals);
        const std::string_view value = std::string_view(line).substr(equals + 1);
        const auto known = KnownNames().find(AsciiLower(name));
        // Of a line that is not applied only the name is shown: its value may be a phrase or a code.
        if (known == KnownNames().end()) {
            Fault(number, Shortened(name) + "=...", "no cue or setting has this name");
            return;
        }
        // emplace keeps the earlier entry, so first->second is the number of the line that counts.
        // The key includes any "_", so the two names of one cue do not count as repeats of each
        // other.
        const auto [first, is_first] = first_lines_.emplace(known->first, number);
        if (!is_first) {
            Fault(number, Shortened(name) + "=...", "repeats line " + std::to_string(first->second) + ", which is the one applied");
            return;
        }
        // Reached only by the first line of a known name, so a repeated line is reported as a
        // repeat and its value is not judged.
        CheckValue(number, line, known->second, value);
    }

    void CheckValue(std::size_t number, std::string_view line, const KnownName& known, std::string_view value)
    {
        switch (known.kind) {
        case LineKind::Tick:
            if (value != "1")
                Fault(number, Shortened(line), "only 1 ticks a cue, so this unticks it");
            break;
        case LineKind::SpinValue: {
            // The range depends on the scale the state itself ticks, not on the one the window has
            // now.
            const SpinRange range = DesignRange(known.cue, fahrenheit_);
            const std::optional<std::int64_t> spin = SpinTextNumber(value);
            if (!spin || !range.Holds(*spin))
                Fault(number, Shortened(line), "not a whole number from " + std::to_string(range.minimum) + " to " +
                                                   std::to_string(range.maximum));
            break;
        }
        // Without the "use calendar" tick the date takes no part, so even an unreadable one is no
        // fault.
        case LineKind::Calendar:
            if (use_calendar_)
                CheckCalendar(number, line, value);
            break;
        case LineKind::Phrase:
            if (value.empty())
                Fault(number, Shortened(line), "an empty phrase is not applied");
            break;
        case LineKind::Code:   // an empty code counts as missing
        case LineKind::Caption:
            break;
        }
    }

    // Both parsing and the range check report failure by throwing; the exception's text becomes
    // the description of the fault, and checking goes on with the next line.
    void CheckCalendar(std::size_t number, std::string_view line, std::string_view value)
    {
        try {
            CheckCalendarRange(ParseDateTimeNumber(value, decimal_separator_, thousands_separator_), decimal_separator_);
        } catch (const std::runtime_error& error) {
            Fault(number, Shortened(line), error.what());
        }
    }

    // True also for a line whose value was faulted, so such a line is not reported a second time
    // as missing.
    bool HasName(std::string_view name) const { return first_lines_.contains(AsciiLower(name)); }
    bool HasHeader(std::string_view header) const
    {
        return std::find(headers_.begin(), headers_.end(), header) != headers_.end();
    }

    // The order of these tests is the order of missing_lines, which is promised to be that of a
    // saved state; a new line belongs at its place in that order.
    void FindMissingLines()
    {
        std::vector<std::string>& missing = problems_.missing_lines;
        if (!HasHeader(kStateSectionHeader))
            missing.emplace_back(kStateSectionHeader);
        // Either name will do, but a missing spin edit is reported under the "_" name, the one
        // that saving writes.
        for (const std::string_view spin : {kTemperatureCue, kHowManyCue})
            if (!HasName("_" + std::string(spin)) && !HasName(spin))
                missing.push_back("_" + std::string(spin));
        if (use_calendar_ && !HasName(kCalendarKey))
            missing.emplace_back(kCalendarKey);
        if (!HasName(kCommonPhraseKey))
            missing.emplace_back(kCommonPhraseKey);
        if (!HasHeader(kMiscSectionHeader))
            missing.emplace_back(kMiscSectionHeader);
        if (!HasName(kProgramCaptionKey))
            missing.emplace_back(kProgramCaptionKey);
        if (!HasHeader(kCodesSectionHeader))
            missing.emplace_back(kCodesSectionHeader);
    }

    void Fault(std::size_t number, std::string shown, std::string what)
    {
        problems_.faults.push_back({number, std::move(shown), std::move(what)});
    }

    const StateList& state_;
    char decimal_separator_;
    char thousands_separator_;
    bool fahrenheit_;
    bool use_calendar_;
    // Holds only names found in KnownNames(), and for each the first line it appeared on, counted
    // from 1.
    std::map<std::string, std::size_t> first_lines_; // lower-case name -> line number
    std::vector<std::string> headers_;
    StateProblems problems_;
};

} // namespace

std::vector<std::string> StateProblems::Descriptions() const
{
    std::vector<std::string> descriptions;
    if (!missing_lines.empty())
        descriptions.push_back("missing lines: " + Join(missing_lines, missing_lines.size()));
    // With 7 cues and a limit of 5, this says "no code for 7 cues", names the first five and ends
    // in "and 2 more". Up to five are all named, without a count.
    if (cues_without_code.size() > kNamedCues) {
        descriptions.push_back("no code for " + std::to_string(cues_without_code.size()) + " cues: " +
                               Join(cues_without_code, kNamedCues) + " and " +
                               std::to_string(cues_without_code.size() - kNamedCues) + " more");
    } else if (!cues_without_code.empty()) {
        descriptions.push_back("no code for " + Join(cues_without_code, cues_without_code.size()));
    }
    // Faulty lines are not limited in number as cues are: each gets its own sentence.
    for (const StateLineFault& fault : faults)
        descriptions.push_back("line " + std::to_string(fault.line_number) + " \"" + fault.line + "\": " + fault.what);
    if (ends_inside_a_line)
        descriptions.emplace_back("the last line has no line end, so the text may have been cut short");
    return descriptions;
}

// Leaves ends_inside_a_line false, since a list of lines no longer tells how the text ended.
StateProblems FindStateProblems(const StateList& state, char decimal_separator, char thousands_separator)
{
    return StateChecker(state, decimal_separator, thousands_separator).Check();
}

} // namespace velmoran
