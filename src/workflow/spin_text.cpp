#include "spin_text.h"

#include <QString>

#include <algorithm>

namespace velmoran {

std::optional<std::int64_t> SpinTextNumber(std::string_view text)
{
    bool ok = false;
    const qlonglong number =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

int ClampToSpinRange(std::int64_t number, int minimum, int maximum)
{
    return static_cast<int>(std::clamp<std::int64_t>(number, minimum, maximum));
}

} // namespace velmoran
