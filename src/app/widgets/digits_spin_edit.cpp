#include "digits_spin_edit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace velmoran {
namespace {

bool IsMinusSign(QChar c) { return c == u'-' || c == u'\u2212'; }

} // namespace

DigitsSpinEdit::DigitsSpinEdit(QWidget* parent) : QSpinBox(parent)
{
    // The locale's digits and minus sign (Arabic-Indic digits, U+2212) would change the password.
    QLocale ascii = QLocale::c();
    ascii.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    setLocale(ascii);
    setGroupSeparatorShown(false);
    reported_text_ = text();
    connect(this, &QSpinBox::textChanged, this, &DigitsSpinEdit::ReportDisplayedText);
    connect(lineEdit(), &QLineEdit::textChanged, this, &DigitsSpinEdit::ReportDisplayedText);
}

// The spin box rewrites its text with its line edit's signals blocked (on leaving the field, on
// showing, on a change of style), so every event is followed by a look at the text.
bool DigitsSpinEdit::event(QEvent* event)
{
    const bool handled = QSpinBox::event(event);
    ReportDisplayedText();
    return handled;
}

void DigitsSpinEdit::ReportDisplayedText()
{
    const QString shown = text();
    if (shown == reported_text_)
        return;
    reported_text_ = shown;
    emit DisplayedTextChanged(shown);
}

void DigitsSpinEdit::keyPressEvent(QKeyEvent* event)
{
    // The text alone cannot tell a typed minus from the one the value put there (select all of
    // "-5" and type "-" gives the same text as deleting the 5), so the key itself is refused.
    for (QChar c : event->text()) {
        if (IsMinusSign(c)) {
            event->accept();
            return;
        }
    }
    QSpinBox::keyPressEvent(event);
}

QValidator::State DigitsSpinEdit::validate(QString& input, int& pos) const
{
    // Digits of any script are taken as the ASCII digits they stand for. A leading minus sign
    // may stay while the value is negative; the line edit already holds the new text here, so
    // the value is still the one before the edit.
    const bool had_minus = value() < 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c.isDigit()) {
            input[i] = QChar(static_cast<char16_t>(u'0' + c.digitValue()));
            continue;
        }
        if (c == u'-' && i == 0 && had_minus)
            continue;
        return QValidator::Invalid;
    }
    return QSpinBox::validate(input, pos);
}

} // namespace velmoran
