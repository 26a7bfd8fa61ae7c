#include "single_line_validator.h"

#include <algorithm>

namespace velmoran {
namespace {

bool IsLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

} // namespace

QValidator::State SingleLineValidator::validate(QString& input, int& pos) const
{
    // The cursor moves back by the breaks removed in front of it.
    const QStringView before_cursor = QStringView(input).first(std::clamp<qsizetype>(pos, 0, input.size()));
    pos -= static_cast<int>(std::count_if(before_cursor.begin(), before_cursor.end(), IsLineBreak));
    input.removeIf(IsLineBreak);
    return Acceptable;
}

} // namespace velmoran
