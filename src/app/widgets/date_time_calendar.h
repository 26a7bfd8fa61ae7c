#pragma once
// A month calendar that holds a date and a time of day, as the password and the state text
// need: the date is what the user picks, the time is kept from the last value set.
//
// Qt's calendar is built when this is first shown: its constructor loads the style's arrow
// icons, and the first picture Qt reads loads every image format plugin, which cost more than
// the rest of the window's start-up. Until then this holds the date itself, with the calendar's
// rules: a date outside the range is moved to its nearest end, an invalid one is ignored.

#include <QDateTime>
#include <QWidget>

class QCalendarWidget;

namespace velmoran {

class DateTimeCalendar : public QWidget {
    Q_OBJECT
public:
    explicit DateTimeCalendar(QWidget* parent = nullptr);

    QDateTime DateTime() const { return QDateTime(selected_date_, time_of_day_); }
    void SetDateTime(const QDateTime& value);

    QDate selectedDate() const { return selected_date_; }
    void setSelectedDate(QDate date);

    // The calendar shown, or none before this was first shown.
    QCalendarWidget* Calendar() const { return calendar_; }

signals:
    void selectionChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildCalendar();
    void TakeCalendarDate();

    QDate selected_date_;
    QTime time_of_day_{0, 0};
    QCalendarWidget* calendar_ = nullptr;
};

} // namespace velmoran
