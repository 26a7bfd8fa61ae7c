#pragma once
// A picture file opened for reading, and only when it is a regular file: a FIFO named like a
// picture would block the reader forever, and a device could be endless.

#include "picture_source.h"

#include <filesystem>

namespace velmoran {

class RegularFile final : public PictureSource {
public:
    // Throws PictureError when the file cannot be opened, is not a regular file, or is larger
    // than kMaxPictureFileBytes.
    explicit RegularFile(const std::filesystem::path& path);
    ~RegularFile() override;

    std::int64_t Size() const override { return size_; }
    // Never past the size the file had when it was opened; throws PictureError when the file
    // has shrunk since.
    std::size_t ReadAt(std::int64_t offset, std::span<char> buffer) override;

private:
    std::filesystem::path path_;
    int fd_ = -1;
    std::int64_t size_ = 0;
};

} // namespace velmoran
