#pragma once
// An integer spin edit whose keyboard input is limited to digits: a minus sign cannot be typed,
// negative values are reached with the buttons or the arrow keys only.

#include <QSpinBox>

namespace velmoran {

class DigitsSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
};

} // namespace velmoran
