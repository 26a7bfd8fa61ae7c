#include "date_time_calendar.h"

namespace velmoran {

DateTimeCalendar::DateTimeCalendar(QWidget* parent) : QCalendarWidget(parent)
{
    // Day -53787 to the last day of year 9999: the range a state text may set.
    setDateRange(QDate(1752, 9, 24), QDate(9999, 12, 31));
}

void DateTimeCalendar::SetDateTime(const QDateTime& value)
{
    time_of_day_ = value.time();
    setSelectedDate(value.date());
}

} // namespace velmoran
