/*
 * Keeps the state text as separate lines and searches them from the top at each lookup. Section
 * headings are ordinary lines without meaning to Lookup, so a name is found in whichever section
 * holds it first.
 */
#include "state_list.h"

namespace velmoran {
namespace {

char AsciiLower(char c) noexcept
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

} // namespace

SecretString StateList::Lookup(std::string_view name) const
{
    for (const SecretString& line : lines_) {
        const std::size_t equals = line.find('=');
        // Only the first "=" divides, so "a=b=c" gives "b=c" for "a".
        if (equals != SecretString::npos && EqualIgnoringAsciiCase(line.View().substr(0, equals), name))
            return SecretString(line.View().substr(equals + 1));
    }
    return {};
}

SecretString StateList::Text() const
{
    // Measured first, so that the text need not grow while it is filled.
    std::size_t length = 0;
    for (const SecretString& line : lines_)
        length += line.size() + 2;
    SecretString text;
    text.reserve(length);
    for (const SecretString& line : lines_) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void StateList::SetText(std::string_view text)
{
    // The old lines go first, so text must not be a view into them.
    lines_.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines_.emplace_back(text.substr(start));
            break;
        }
        lines_.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // CR LF counts as one break; without this skip each would add an empty line.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
}

} // namespace velmoran
