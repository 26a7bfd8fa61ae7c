#pragma once
// Peak memory of a piece of work in this process, read from the kernel's high-water mark of
// resident memory, which can be reset before the work starts.

#include <QByteArray>
#include <QFile>

namespace velmoran::bench {

// A line of /proc/self/status ("VmHWM:", "VmRSS:") in bytes.
inline double StatusBytes(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}

// Resets the high-water mark to the present resident size.
inline void ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The bytes the work added to the resident size at its peak.
template <class Work>
double PeakOf(Work&& work)
{
    const double before = StatusBytes("VmRSS:");
    ResetPeak();
    work();
    return StatusBytes("VmHWM:") - before;
}

} // namespace velmoran::bench
