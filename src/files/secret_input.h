#pragma once
// Standard input carries plaintext and the typed phrase. It is read so that no copy of it stays
// behind in memory that the allocator hands out again or that a core file could show.

#include <array>
#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>

namespace velmoran {

// Appends more to secret. Where secret must grow, its old storage is wiped before it is freed.
void AppendWithoutCopies(std::string& secret, std::string_view more);

// Reads a file descriptor (standard input) through a buffer of its own that is wiped when it
// goes, in place of the stream library's buffer, which is freed as it stands.
class WipedInputBuffer : public std::streambuf {
public:
    explicit WipedInputBuffer(int fd) : fd_(fd) {}
    WipedInputBuffer(const WipedInputBuffer&) = delete;
    WipedInputBuffer& operator=(const WipedInputBuffer&) = delete;
    ~WipedInputBuffer() override;

protected:
    int_type underflow() override;

private:
    int fd_;
    std::array<char, 65536> buffer_{};
};

} // namespace velmoran
