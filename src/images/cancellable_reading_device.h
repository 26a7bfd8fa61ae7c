#pragma once
// The bytes of a file in memory as a device for Qt's image readers, which read through it as
// they decode: each read is counted, and once the work is cancelled every read fails, so the
// reader gives up within a few rows instead of decoding the whole picture.

#include "work_progress.h"

#include <QByteArray>
#include <QIODevice>

namespace velmoran {

// Not a QBuffer: some of Qt's readers take a QBuffer's bytes directly and would never read.
class CancellableReadingDevice final : public QIODevice {
public:
    // content and progress must outlive the device.
    CancellableReadingDevice(const QByteArray& content, WorkProgress& progress);

    bool isSequential() const override { return false; }
    qint64 size() const override { return content_.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray& content_;
    WorkProgress& progress_;
};

} // namespace velmoran
