#pragma once
// An integer spin edit for a number that becomes part of a password. It shows and takes plain
// ASCII digits, whatever the desktop language, so that the same number always gives the same
// text. Keyboard input is limited to digits: a minus sign cannot be typed, negative values are
// reached with the buttons or the arrow keys only.

#include <QSpinBox>

namespace velmoran {

class DigitsSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit DigitsSpinEdit(QWidget* parent = nullptr);

signals:
    // The text shown has changed, also when the field tidies it without changing the value
    // ("03" becomes "3" on leaving the field).
    void DisplayedTextChanged(const QString& text);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    void ReportDisplayedText();

    QString reported_text_;
};

} // namespace velmoran
