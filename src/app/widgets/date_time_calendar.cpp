#include "date_time_calendar.h"

#include <QCalendarWidget>
#include <QHBoxLayout>

#include <algorithm>

namespace velmoran {
namespace {

// Day -53787 to the last day of year 9999: the range a state text may set.
QDate FirstDate() { return QDate(1752, 9, 24); }
QDate LastDate() { return QDate(9999, 12, 31); }

// The nearest widget in the focus chain, in one direction, that Tab can reach.
QWidget* TabNeighbour(QWidget* widget, bool forward)
{
    QWidget* next = widget;
    do
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus));
    return next;
}

} // namespace

DateTimeCalendar::DateTimeCalendar(QWidget* parent)
    : QWidget(parent), selected_date_(QDate::currentDate())
{
    // Takes the calendar's place in the tab order until the calendar takes it over.
    setFocusPolicy(Qt::StrongFocus);
}

void DateTimeCalendar::SetDateTime(const QDateTime& value)
{
    time_of_day_ = value.time();
    setSelectedDate(value.date());
}

void DateTimeCalendar::setSelectedDate(QDate date)
{
    if (calendar_) {
        calendar_->setSelectedDate(date);
        return;
    }
    if (!date.isValid())
        return;
    date = std::clamp(date, FirstDate(), LastDate());
    if (date == selected_date_)
        return;
    selected_date_ = date;
    emit selectionChanged();
}

void DateTimeCalendar::showEvent(QShowEvent* event)
{
    if (!calendar_)
        BuildCalendar();
    QWidget::showEvent(event);
}

void DateTimeCalendar::BuildCalendar()
{
    QWidget* before = TabNeighbour(this, false);
    QWidget* after = TabNeighbour(this, true);
    // Built without a parent, so that its own focus chain moves in whole where it is placed.
    auto* calendar = new QCalendarWidget;
    calendar->setDateRange(FirstDate(), LastDate());
    calendar->setSelectedDate(selected_date_);
    calendar->setAccessibleName(accessibleName());
    calendar->setParent(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(calendar);
    // Shown with this, not an event later as a child added to a shown widget would be.
    calendar->show();
    calendar_ = calendar;
    connect(calendar_, &QCalendarWidget::selectionChanged, this, &DateTimeCalendar::TakeCalendarDate);

    setFocusPolicy(Qt::NoFocus);
    if (before != this)
        setTabOrder(before, calendar_);
    if (after != this)
        setTabOrder(calendar_, after);
}

void DateTimeCalendar::TakeCalendarDate()
{
    selected_date_ = calendar_->selectedDate();
    emit selectionChanged();
}

} // namespace velmoran
