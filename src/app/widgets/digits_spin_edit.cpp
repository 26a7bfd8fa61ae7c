#include "digits_spin_edit.h"

#include <QLineEdit>

namespace velmoran {

QValidator::State DigitsSpinEdit::validate(QString& input, int& pos) const
{
    // A leading minus sign may stay when the buttons put it there, but none may be typed.
    const bool had_minus = lineEdit()->text().startsWith(u'-');
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c.isDigit())
            continue;
        if (c == u'-' && i == 0 && had_minus)
            continue;
        return QValidator::Invalid;
    }
    return QSpinBox::validate(input, pos);
}

} // namespace velmoran
