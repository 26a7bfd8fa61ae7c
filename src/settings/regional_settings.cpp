#include "regional_settings.h"

#include <QString>

namespace velmoran {
namespace {

// One ASCII character of a locale text, or the fallback where the locale has none or a
// character the 8-bit state and password texts cannot hold as one byte.
char AsciiOr(const QString& text, char fallback)
{
    if (text.size() != 1 || text.at(0).unicode() >= 0x80 || text.at(0).unicode() < 0x20)
        return fallback;
    return static_cast<char>(text.at(0).unicode());
}

bool IsDateSeparator(QChar c)
{
    return c.unicode() < 0x80 && c.isPrint() && !c.isLetterOrNumber() && !c.isSpace() && c != u'\'';
}

char DateSeparatorOf(const QLocale& locale)
{
    // The first character of the short date format that is neither a field letter, a digit, a
    // blank nor the format's quote. Other characters are passed over: the direction marks of
    // Arabic formats (U+200F) would not fit the one-byte separator, and no locale has a separator
    // outside ASCII. The C locale's "d MMM yyyy" has none at all.
    for (QChar c : locale.dateFormat(QLocale::ShortFormat))
        if (IsDateSeparator(c))
            return static_cast<char>(c.unicode());
    return '/';
}

} // namespace

RegionalSettings RegionalSettings::FromLocale(const QLocale& locale)
{
    RegionalSettings settings;
    settings.date_separator = DateSeparatorOf(locale);
    settings.decimal_separator = AsciiOr(locale.decimalPoint(), '.');
    settings.thousands_separator = AsciiOr(locale.groupSeparator(), '\0');
    return settings;
}

RegionalSettings& Regional()
{
    static RegionalSettings settings = RegionalSettings::FromLocale(QLocale::system());
    return settings;
}

} // namespace velmoran
