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

char DateSeparatorOf(const QLocale& locale)
{
    // The short date format is made of d, M and y fields; the first other character between two
    // fields is the separator.
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    for (QChar c : format)
        if (c != u'd' && c != u'M' && c != u'y' && c != u'\'')
            return AsciiOr(QString(c), '/');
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
