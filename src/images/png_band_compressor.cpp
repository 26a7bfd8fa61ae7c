#include "png_band_compressor.h"

#include "byte_order.h"
#include "deflate_literal_blocks.h"
#include "picture_error.h"
#include "png_row_filter.h"
#include "side_by_side.h"
#include "zlib_piece_deflater.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

namespace velmoran {
namespace {

constexpr std::size_t kBandBytes = std::size_t{1} << 20;
// Bands compressed and not yet taken, at most: a slow disk holds up the work instead of
// filling the memory.
constexpr int kBandsAhead = 4;
// Filtered photo rows hold hardly a repeat worth a match: their bytes are coded as literals by
// their frequencies, several times as fast as zlib's fastest level and smaller. Drawings (text,
// flat areas) repeat themselves a glyph or a row apart, and go to zlib, which finds those
// repeats: level 6's lazy matching with half its search lands within about 5 % of level 6 in
// two thirds of its time.
constexpr MatchSearch kRepeatsSearch{6, 8, 16, 64, 64};
// How a band is coded is tried on its first bytes: zlib's fastest level on them against their
// literal coding. Repeats take the band to zlib once they save this share of the literals' size.
constexpr std::size_t kProbeBytes = std::size_t{32} << 10;
constexpr MatchSearch kProbeSearch{1, 4, 4, 8, 4}; // zlib's level 1 as it is
constexpr double kRepeatsWorthIt = 0.85;
// Rows filtered between two looks at the progress.
constexpr int kRowsPerStep = 64;
// Deflate with a 32 KiB window; a multiple of 31 as the format asks. The level bits only inform.
constexpr std::uint8_t kZlibHeader[2] = {0x78, 0x01};

// Red, green, blue (and alpha) bytes of one row of Pixel32 words.
void ToPngBytes(const uchar* row, int width, bool alpha, std::uint8_t* out)
{
    for (int x = 0; x < width; ++x) {
        const uchar* p = row + 4 * x; // B, G, R, A
        *out++ = p[2];
        *out++ = p[1];
        *out++ = p[0];
        if (alpha)
            *out++ = p[3];
    }
}

struct Piece {
    std::vector<std::uint8_t> bytes;
    std::uint32_t adler = 1;
    std::size_t rawBytes = 0;
    bool ready = false;
};

// What one thread needs to filter and compress bands: kept from band to band.
class BandWorker {
public:
    BandWorker(const QImage& picture, bool alpha, int rowsPerBand)
        : picture_(picture), alpha_(alpha), bpp_(alpha ? 4 : 3),
          rowBytes_(static_cast<std::size_t>(picture.width()) * bpp_), rows_(2 * rowBytes_),
          scratch_(FilterScratchBytes(rowBytes_)), filtered_((rowBytes_ + 1) * static_cast<std::size_t>(rowsPerBand))
    {
    }

    // A row's filter depends only on its own bytes and the row above, so a band starts from
    // the bytes of the row above its first.
    Piece Compress(int first, int end, bool last, WorkProgress& progress)
    {
        std::uint8_t* previous = rows_.data();
        std::uint8_t* current = rows_.data() + rowBytes_;
        if (first > 0)
            ToPngBytes(picture_.constScanLine(first - 1), picture_.width(), alpha_, previous);
        else
            std::memset(previous, 0, rowBytes_);
        std::uint8_t* out = filtered_.data();
        for (int y = first; y < end; ++y, out += rowBytes_ + 1) {
            ToPngBytes(picture_.constScanLine(y), picture_.width(), alpha_, current);
            FilterRow(current, previous, rowBytes_, bpp_, out, scratch_.data());
            std::swap(previous, current);
            if ((y - first + 1) % kRowsPerStep == 0 || y + 1 == end)
                progress.Advance(static_cast<std::uint64_t>((y - first) % kRowsPerStep + 1));
        }
        Piece piece;
        piece.rawBytes = static_cast<std::size_t>(out - filtered_.data());
        piece.adler = libdeflate_adler32(1, filtered_.data(), piece.rawBytes);
        if (first == 0)
            piece.bytes.assign(std::begin(kZlibHeader), std::end(kZlibHeader));
        if (RepeatsPay(filtered_.data(), piece.rawBytes))
            deflater_.Compress(filtered_.data(), piece.rawBytes, last, piece.bytes);
        else
            AppendLiteralBlocks(filtered_.data(), piece.rawBytes, last, piece.bytes);
        piece.ready = true;
        return piece;
    }

private:
    bool RepeatsPay(const std::uint8_t* data, std::size_t size)
    {
        const std::size_t probed = std::min(size, kProbeBytes);
        probe_.clear();
        prober_.Compress(data, probed, true, probe_);
        const double literalBytes = LiteralBitsPerByte(data, probed) * static_cast<double>(probed) / 8;
        return static_cast<double>(probe_.size()) < kRepeatsWorthIt * literalBytes;
    }

    const QImage& picture_;
    bool alpha_;
    std::size_t bpp_;
    std::size_t rowBytes_;
    std::vector<std::uint8_t> rows_;
    std::vector<std::uint8_t> scratch_;
    std::vector<std::uint8_t> filtered_;
    std::vector<std::uint8_t> probe_;
    ZlibPieceDeflater deflater_{kRepeatsSearch};
    ZlibPieceDeflater prober_{kProbeSearch};
};

// Bands handed out in order to the threads that compress them, and their pieces handed on in
// order by the thread that takes them.
class BandPipeline {
public:
    BandPipeline(const QImage& picture, bool alpha, int rowsPerBand, WorkProgress& progress,
                 const std::function<void(const std::vector<std::uint8_t>&)>& take)
        : picture_(picture), alpha_(alpha), rowsPerBand_(rowsPerBand), progress_(progress), take_(take),
          pieces_(static_cast<std::size_t>((picture.height() + rowsPerBand - 1) / rowsPerBand))
    {
    }

    int Bands() const { return static_cast<int>(pieces_.size()); }

    // Compresses bands until none is left.
    void Help()
    {
        StoppingOthersOnFailure([&] {
            BandWorker worker(picture_, alpha_, rowsPerBand_);
            for (;;) {
                int band = 0;
                {
                    std::unique_lock lock(mutex_);
                    changed_.wait(lock, [&] { return stopped_ || next_ >= Bands() || next_ < taken_ + kBandsAhead; });
                    if (stopped_ || next_ >= Bands())
                        return;
                    band = next_++;
                }
                CompressBand(worker, band);
            }
        });
    }

    // Compresses bands and hands on every piece in order, until all are taken.
    void CompressAndTake()
    {
        StoppingOthersOnFailure([&] {
            BandWorker worker(picture_, alpha_, rowsPerBand_);
            std::uint32_t adler = 1;
            while (taken_ < Bands()) {
                std::optional<int> band;
                Piece piece;
                {
                    std::unique_lock lock(mutex_);
                    if (!pieces_[static_cast<std::size_t>(taken_)].ready && next_ < Bands() &&
                        next_ < taken_ + kBandsAhead) {
                        band = next_++;
                    } else {
                        changed_.wait(lock, [&] { return stopped_ || pieces_[static_cast<std::size_t>(taken_)].ready; });
                        if (stopped_)
                            return; // the helper failed, and passes on why
                        piece = std::move(pieces_[static_cast<std::size_t>(taken_)]);
                    }
                }
                if (band) {
                    CompressBand(worker, *band);
                    continue;
                }
                adler = taken_ == 0 ? piece.adler
                                    : static_cast<std::uint32_t>(adler32_combine(
                                          adler, piece.adler, static_cast<z_off_t>(piece.rawBytes)));
                if (taken_ + 1 == Bands()) {
                    unsigned char trailer[4];
                    WriteBigEndian32(trailer, adler);
                    piece.bytes.insert(piece.bytes.end(), std::begin(trailer), std::end(trailer));
                }
                take_(piece.bytes);
                {
                    const std::lock_guard lock(mutex_);
                    ++taken_;
                }
                changed_.notify_all();
            }
        });
    }

private:
    template <class Work>
    void StoppingOthersOnFailure(Work work)
    {
        try {
            work();
        } catch (...) {
            {
                const std::lock_guard lock(mutex_);
                stopped_ = true;
            }
            changed_.notify_all();
            throw;
        }
    }

    void CompressBand(BandWorker& worker, int band)
    {
        progress_.ThrowIfCancelled();
        const int first = band * rowsPerBand_;
        const int end = std::min(picture_.height(), first + rowsPerBand_);
        Piece piece = worker.Compress(first, end, band + 1 == Bands(), progress_);
        {
            const std::lock_guard lock(mutex_);
            pieces_[static_cast<std::size_t>(band)] = std::move(piece);
        }
        changed_.notify_all();
    }

    const QImage& picture_;
    bool alpha_;
    int rowsPerBand_;
    WorkProgress& progress_;
    const std::function<void(const std::vector<std::uint8_t>&)>& take_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Piece> pieces_;
    int next_ = 0;
    int taken_ = 0;
    bool stopped_ = false;
};

} // namespace

int RowsPerPngBand(std::size_t rowBytes) { return static_cast<int>(std::max<std::size_t>(1, kBandBytes / (rowBytes + 1))); }

void CompressPngRows(const QImage& picture, bool alpha, int rowsPerBand, WorkProgress& progress,
                     const std::function<void(const std::vector<std::uint8_t>& piece)>& take)
{
    progress.AddTotal(static_cast<std::uint64_t>(picture.height()));
    BandPipeline pipeline(picture, alpha, std::clamp(rowsPerBand, 1, std::max(1, picture.height())), progress, take);
    if (pipeline.Bands() < 2 || PictureWorkThreads() < 2) {
        pipeline.CompressAndTake();
        return;
    }
    RunSideBySide([&] { pipeline.Help(); }, [&] { pipeline.CompressAndTake(); });
}

} // namespace velmoran
