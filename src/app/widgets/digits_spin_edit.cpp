#include "digits_spin_edit.h"

namespace velmoran {

QValidator::State DigitsSpinEdit::validate(QString& input, int& pos) const
{
    // A leading minus sign may stay while the value the buttons set is negative, but none may be
    // typed: the line edit already holds the typed text here, so the value decides.
    const bool had_minus = value() < 0;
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
