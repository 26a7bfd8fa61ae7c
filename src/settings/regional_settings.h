#pragma once
// The user's regional separators, read once when the program starts, as a desktop program does.
// The password depends on the date separator while the calendar takes part in it.

#include <QLocale>

namespace velmoran {

struct RegionalSettings {
    char date_separator = '/';
    char decimal_separator = '.';
    char thousands_separator = ','; // '\0' where the locale has none that fits one byte

    static RegionalSettings FromLocale(const QLocale& locale);
};

// The settings read at start; tests may replace them before creating the window.
RegionalSettings& Regional();

} // namespace velmoran
