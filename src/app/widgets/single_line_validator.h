#pragma once
// Keeps a single-line field to one line: line breaks in pasted or set text are dropped, as
// single-line fields do on every desktop. A phrase copied with its line end would otherwise
// carry an invisible CR or LF into the password.

#include <QValidator>

namespace velmoran {

class SingleLineValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};

} // namespace velmoran
