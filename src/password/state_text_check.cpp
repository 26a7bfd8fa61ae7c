/*
 * Decides whether foreign bytes may become a state, returning the first reason against them. The
 * size test comes first and so bounds the work of the UTF-8 and line checks after it.
 */
#include "state_text_check.h"

#include "state_list.h"
#include "state_text.h"
#include "utf8_check.h"

namespace velmoran {
namespace {

bool HasStateSectionLine(std::string_view text)
{
    StateList lines;
    // Split by the same SetText that StateList uses, so the heading must be a whole line, in exact
    // case, but may stand anywhere.
    lines.SetText(WithoutByteOrderMark(text));
    for (const SecretString& line : lines.Lines()) {
        if (line == kStateSectionHeader)
            return true;
    }
    return false;
}

} // namespace

std::string_view WithoutByteOrderMark(std::string_view bytes) noexcept
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
    return bytes;
}

std::optional<std::string> ValidateStateText(std::string_view bytes)
{
    // Exactly 1 MiB still passes.
    if (bytes.size() > kMaxStateTextBytes)
        return "This is not a state text: it is larger than 1 MiB.";
    if (!IsValidUtf8(bytes))
        return "This is not a state text: it is not valid UTF-8 text.";
    if (!HasStateSectionLine(bytes))
        return "This is not a state text: it has no \"[PasswordState]\" line.";
    return std::nullopt;
}

} // namespace velmoran
