#include "date_time_calendar.h"

namespace velmoran {

DateTimeCalendar::DateTimeCalendar(QWidget* parent) : QCalendarWidget(parent)
{
    // The range a state text may hold: from the first day of the Gregorian calendar in Britain
    // to the last day of year 9999.
    setDateRange(QDate(1752, 9, 14), QDate(9999, 12, 31));
}

void DateTimeCalendar::SetDateTime(const QDateTime& value)
{
    time_of_day_ = value.time();
    setSelectedDate(value.date());
}

} // namespace velmoran
