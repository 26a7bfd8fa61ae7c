#pragma once
// Raw deflate data made by zlib as pieces that join: each piece is compressed on its own (no
// history from the one before) and ends on a byte boundary with a sync flush, or with the final
// block of the stream.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmoran {

// A zlib level, with its search set apart from the level's own (deflateTune).
struct MatchSearch {
    int level;
    int goodLength;
    int maxLazy;
    int niceLength;
    int maxChain;
};

class ZlibPieceDeflater {
public:
    // Throws PictureError when zlib has no memory for its tables.
    explicit ZlibPieceDeflater(const MatchSearch& search);
    ~ZlibPieceDeflater();
    ZlibPieceDeflater(const ZlibPieceDeflater&) = delete;
    ZlibPieceDeflater& operator=(const ZlibPieceDeflater&) = delete;

    // Appends the raw deflate data of size bytes to out, as a stream of its own that ends on a
    // byte boundary (a sync flush), or at the end of the whole stream when last.
    void Compress(const std::uint8_t* data, std::size_t size, bool last, std::vector<std::uint8_t>& out);

private:
    MatchSearch search_;
    z_stream stream_{};
};

} // namespace velmoran
