#pragma once
// The bytes of a picture file, read where a reader asks for them: a large file is decoded as it
// is read, and never sits whole in memory beside its picture.

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <span>

namespace velmoran {

class PictureSource {
public:
    PictureSource() = default;
    PictureSource(const PictureSource&) = delete;
    PictureSource& operator=(const PictureSource&) = delete;
    virtual ~PictureSource() = default;

    // How many bytes the source holds, as known when it was opened.
    virtual std::int64_t Size() const = 0;
    // Copies up to buffer.size() bytes from `offset` into buffer and says how many; fewer only
    // where the bytes end. Throws PictureError when they cannot be read.
    virtual std::size_t ReadAt(std::int64_t offset, std::span<char> buffer) = 0;
};

// Bytes already in memory, such as a picture that came through a pipe. They must outlive the
// source.
class MemoryPictureSource final : public PictureSource {
public:
    explicit MemoryPictureSource(QByteArrayView content) : content_(content) {}

    std::int64_t Size() const override { return content_.size(); }
    std::size_t ReadAt(std::int64_t offset, std::span<char> buffer) override;

private:
    QByteArrayView content_;
};

} // namespace velmoran
