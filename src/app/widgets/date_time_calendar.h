#pragma once
// A month calendar that holds a date and a time of day, as the password and the state text
// need: the date is what the user picks, the time is kept from the last value set.

#include <QCalendarWidget>
#include <QDateTime>

namespace velmoran {

class DateTimeCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit DateTimeCalendar(QWidget* parent = nullptr);

    QDateTime DateTime() const { return QDateTime(selectedDate(), time_of_day_); }
    void SetDateTime(const QDateTime& value);

private:
    QTime time_of_day_{0, 0};
};

} // namespace velmoran
