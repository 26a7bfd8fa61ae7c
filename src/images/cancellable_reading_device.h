#pragma once
// A picture file as a device for Qt's image readers, which read through it as they decode: each
// read is counted, and once the work is cancelled every read fails, so the reader gives up
// within a few rows instead of decoding the whole picture.

#include "picture_source.h"
#include "work_progress.h"

#include <QIODevice>

#include <cstdint>
#include <exception>
#include <memory>

namespace velmoran {

// Not a QBuffer: some of Qt's readers take a QBuffer's bytes directly and would never read.
class CancellableReadingDevice final : public QIODevice {
public:
    // source and progress must outlive the device.
    CancellableReadingDevice(PictureSource& source, WorkProgress& progress);

    bool isSequential() const override { return false; }
    qint64 size() const override { return source_.Size(); }

    // Throws what a read of the source threw, if one did: Qt's reader only saw the read fail.
    void ThrowReadFailure() const;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // Some readers take the file a line or a byte at a time; those reads are served from a
    // window read ahead, not by a read of the file each.
    std::size_t ReadThroughWindow(qint64 at, char* data, std::size_t count);

    PictureSource& source_;
    WorkProgress& progress_;
    std::exception_ptr failure_;
    static constexpr std::size_t kWindowBytes = 64 * 1024;
    std::unique_ptr<char[]> window_ = std::make_unique_for_overwrite<char[]>(kWindowBytes);
    std::int64_t windowStart_ = 0;
    std::size_t windowHeld_ = 0;
};

} // namespace velmoran
