#include "cancellable_reading_device.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace velmoran {

CancellableReadingDevice::CancellableReadingDevice(const QByteArray& content, WorkProgress& progress)
    : content_(content), progress_(progress)
{
    progress_.AddTotal(static_cast<std::uint64_t>(content_.size()));
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 CancellableReadingDevice::readData(char* data, qint64 maxSize)
{
    if (progress_.Cancelled())
        return -1;
    const qint64 at = pos();
    const qint64 length = std::clamp<qint64>(content_.size() - at, 0, maxSize);
    if (length > 0)
        std::memcpy(data, content_.constData() + at, static_cast<std::size_t>(length));
    progress_.Count(static_cast<std::uint64_t>(length));
    return length;
}

} // namespace velmoran
