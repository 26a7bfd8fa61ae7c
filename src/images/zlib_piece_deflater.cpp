#include "zlib_piece_deflater.h"

#include "picture_error.h"

namespace velmoran {
namespace {

constexpr int kRawDeflate = -15; // a 32 KiB window, as the zlib stream header says
constexpr int kMemoryLevel = 8;  // zlib's default
// Output room added at a time when a piece outgrows zlib's bound.
constexpr std::size_t kGrowBytes = std::size_t{64} << 10;

} // namespace

ZlibPieceDeflater::ZlibPieceDeflater(const MatchSearch& search) : search_(search)
{
    if (deflateInit2(&stream_, search.level, Z_DEFLATED, kRawDeflate, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw PictureError("Not enough memory to compress the picture");
}

ZlibPieceDeflater::~ZlibPieceDeflater() { deflateEnd(&stream_); }

void ZlibPieceDeflater::Compress(const std::uint8_t* data, std::size_t size, bool last, std::vector<std::uint8_t>& out)
{
    deflateReset(&stream_); // which sets the search of the level again
    deflateTune(&stream_, search_.goodLength, search_.maxLazy, search_.niceLength, search_.maxChain);
    stream_.next_in = const_cast<std::uint8_t*>(data); // zlib's type; it only reads
    stream_.avail_in = static_cast<uInt>(size);
    std::size_t used = out.size();
    out.resize(used + deflateBound(&stream_, static_cast<uLong>(size)) + 16);
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
        if (out.size() - used < 16)
            out.resize(out.size() + kGrowBytes);
        stream_.next_out = out.data() + used;
        stream_.avail_out = static_cast<uInt>(out.size() - used);
        const int result = deflate(&stream_, flush);
        used = out.size() - stream_.avail_out;
        if (result == Z_STREAM_END)
            break;
        if (result != Z_OK && result != Z_BUF_ERROR)
            throw PictureError("Cannot compress the picture");
        if (!last && stream_.avail_in == 0 && stream_.avail_out > 0)
            break; // a sync flush is complete once it leaves room over
    }
    out.resize(used);
}

} // namespace velmoran
