/*
 * Joins the phrase, optional date and cue contributions into one secret string, without
 * separators. Checkbox codes come from GetPasswordCode, which prefers the stored code.
 */
#include "cue_text.h"

#include "key_block.h"

namespace velmoran {

SecretString GetPasswordCode(const StateList& state, std::string_view cue_name)
{
    SecretString stored = state.Lookup(cue_name);
    if (!stored.empty())
        return stored;
    return DeriveCodeLetters(cue_name, kCodeLastIndex);
}

SecretString AssembleCueText(std::string_view common_phrase,
                             std::optional<std::string_view> date_fragment,
                             std::span<const CueSnapshot> cues, const StateList& state)
{
    SecretString text(common_phrase);
    if (date_fragment)
        text += *date_fragment;
    // The span's order is kept as given, so reordered cues yield a different text. Unticked
    // checkboxes add nothing.
    for (const CueSnapshot& cue : cues) {
        if (cue.kind == CueKind::SpinEdit)
            text += cue.displayed_text;
        else if (cue.ticked)
            text += GetPasswordCode(state, cue.name);
    }
    return text;
}

} // namespace velmoran
