#include "deflate_literal_blocks.h"

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <queue>
#include <utility>

namespace velmoran {
namespace {

// Bytes per block: small enough for the code to follow the rows' content as it changes, large
// enough that the code's description (about a hundred bytes) costs nothing.
constexpr std::size_t kBlockBytes = std::size_t{64} << 10;
constexpr int kLiterals = 256;
constexpr int kEndOfBlock = 256;
constexpr int kLiteralCodes = 257; // literals and the end of block; no lengths are used
constexpr int kDistanceCodes = 2;  // none is used; two of one bit make a complete code
constexpr int kMaxCodeBits = 15;
constexpr int kMaxCodeLengthBits = 7;
constexpr int kCodeLengthCodes = 19;
constexpr int kZeroRun = 17;     // 3 to 10 zero lengths, 3 extra bits
constexpr int kLongZeroRun = 18; // 11 to 138 zero lengths, 7 extra bits
// The order in which the block header gives the lengths of the code length code.
constexpr std::array<std::uint8_t, kCodeLengthCodes> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                         11, 4,  12, 3, 13, 2, 14, 1, 15};

using Histogram = std::array<std::uint64_t, kLiterals>;

Histogram CountBytes(const std::uint8_t* data, std::size_t size)
{
    // Four tables, so that runs of one byte do not wait on the same counter.
    std::array<std::array<std::uint32_t, kLiterals>, 4> counts{};
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        ++counts[0][data[i]];
        ++counts[1][data[i + 1]];
        ++counts[2][data[i + 2]];
        ++counts[3][data[i + 3]];
    }
    for (; i < size; ++i)
        ++counts[0][data[i]];
    Histogram total{};
    for (int b = 0; b < kLiterals; ++b)
        total[static_cast<std::size_t>(b)] = std::uint64_t{counts[0][static_cast<std::size_t>(b)]} +
                                             counts[1][static_cast<std::size_t>(b)] +
                                             counts[2][static_cast<std::size_t>(b)] +
                                             counts[3][static_cast<std::size_t>(b)];
    return total;
}

// Lengths of a Huffman code for the frequencies, none longer than maxBits; symbols of frequency
// zero get none. Where the best code is too deep, the frequencies are flattened (halved, none to
// zero) until it fits: rare in practice, and it only costs a little size.
std::vector<std::uint8_t> CodeLengths(std::vector<std::uint64_t> frequencies, int maxBits)
{
    const std::size_t symbols = frequencies.size();
    std::vector<std::uint8_t> lengths(symbols, 0);
    std::vector<std::size_t> used;
    for (std::size_t s = 0; s < symbols; ++s)
        if (frequencies[s] > 0)
            used.push_back(s);
    if (used.size() == 1) // a code needs two codes to be complete: the second is never sent
        used.push_back(used[0] == 0 ? 1 : 0);
    for (;;) {
        // Leaves first, then the inner nodes they merge into; parent[] links each to its node.
        using Node = std::pair<std::uint64_t, std::size_t>; // weight, index
        std::priority_queue<Node, std::vector<Node>, std::greater<>> queue;
        std::vector<std::size_t> parent(2 * used.size(), 0);
        for (std::size_t i = 0; i < used.size(); ++i)
            queue.emplace(std::max<std::uint64_t>(frequencies[used[i]], 1), i);
        std::size_t next = used.size();
        while (queue.size() > 1) {
            const Node a = queue.top();
            queue.pop();
            const Node b = queue.top();
            queue.pop();
            parent[a.second] = parent[b.second] = next;
            queue.emplace(a.first + b.first, next++);
        }
        // Inner nodes were made after their children: their depths follow from the root down.
        const std::size_t root = next - 1;
        std::vector<int> depth(next, 0);
        for (std::size_t n = root; n-- > 0;)
            depth[n] = depth[parent[n]] + 1;
        int deepest = 0;
        for (std::size_t i = 0; i < used.size(); ++i)
            deepest = std::max(deepest, depth[i]);
        if (deepest <= maxBits) {
            for (std::size_t i = 0; i < used.size(); ++i)
                lengths[used[i]] = static_cast<std::uint8_t>(depth[i]);
            return lengths;
        }
        for (const std::size_t s : used)
            frequencies[s] = frequencies[s] / 2 + 1;
    }
}

// The canonical codes of those lengths, bit-reversed, as deflate sends a code's first bit first.
std::vector<std::uint16_t> CanonicalCodes(const std::vector<std::uint8_t>& lengths)
{
    std::array<std::uint16_t, kMaxCodeBits + 2> perLength{};
    for (const std::uint8_t length : lengths)
        ++perLength[length];
    perLength[0] = 0;
    std::array<std::uint16_t, kMaxCodeBits + 2> next{};
    std::uint16_t code = 0;
    for (int bits = 1; bits <= kMaxCodeBits; ++bits) {
        code = static_cast<std::uint16_t>((code + perLength[static_cast<std::size_t>(bits - 1)]) << 1);
        next[static_cast<std::size_t>(bits)] = code;
    }
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        const int bits = lengths[s];
        if (bits == 0)
            continue;
        const std::uint16_t c = next[static_cast<std::size_t>(bits)]++;
        std::uint16_t reversed = 0;
        for (int b = 0; b < bits; ++b)
            reversed = static_cast<std::uint16_t>(reversed | (((c >> b) & 1) << (bits - 1 - b)));
        codes[s] = reversed;
    }
    return codes;
}

// Bits appended to a byte vector, first bit lowest, as deflate packs them. Room is made a
// block at a time, so that each code costs no more than a shift and a store.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out), used_(out.size()) {}
    ~BitWriter() { out_.resize(used_); }
    BitWriter(const BitWriter&) = delete;
    BitWriter& operator=(const BitWriter&) = delete;

    // Makes room for at least that many more bytes.
    void Reserve(std::size_t bytes)
    {
        if (out_.size() - used_ < bytes)
            out_.resize(used_ + std::max(bytes, out_.size() / 2));
    }

    // bits < 2^count, count <= 32; within the room reserved.
    void Put(std::uint32_t bits, int count)
    {
        buffer_ |= std::uint64_t{bits} << pending_;
        pending_ += count;
        if (pending_ >= 32) {
            std::uint8_t* at = out_.data() + used_;
            for (int i = 0; i < 4; ++i)
                at[i] = static_cast<std::uint8_t>(buffer_ >> (8 * i));
            used_ += 4;
            buffer_ >>= 32;
            pending_ -= 32;
        }
    }

    // Writes out what is pending, the last byte filled with zero bits.
    void AlignToByte()
    {
        for (; pending_ > 0; pending_ -= std::min(pending_, 8), buffer_ >>= 8)
            out_[used_++] = static_cast<std::uint8_t>(buffer_);
        buffer_ = 0;
    }

    // Whole bytes, after AlignToByte.
    void PutBytes(std::initializer_list<std::uint8_t> bytes)
    {
        for (const std::uint8_t b : bytes)
            out_[used_++] = b;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::size_t used_;
    std::uint64_t buffer_ = 0;
    int pending_ = 0;
};

// The code lengths of both codes, as symbols of the code length alphabet, runs of zeros shortened.
struct LengthSymbol {
    std::uint8_t symbol;
    std::uint8_t extra; // the run length's extra bits, for kZeroRun and kLongZeroRun
};

std::vector<LengthSymbol> LengthSymbols(const std::vector<std::uint8_t>& lengths)
{
    std::vector<LengthSymbol> symbols;
    for (std::size_t i = 0; i < lengths.size();) {
        std::size_t run = 1;
        while (lengths[i] == 0 && i + run < lengths.size() && lengths[i + run] == 0 && run < 138)
            ++run;
        if (lengths[i] == 0 && run >= 11) {
            symbols.push_back({kLongZeroRun, static_cast<std::uint8_t>(run - 11)});
        } else if (lengths[i] == 0 && run >= 3) {
            symbols.push_back({kZeroRun, static_cast<std::uint8_t>(run - 3)});
        } else {
            run = 1;
            symbols.push_back({lengths[i], 0});
        }
        i += run;
    }
    return symbols;
}

// Room a block may take: its code description, and at most the longest code for every byte.
constexpr std::size_t BlockBound(std::size_t size) { return 512 + size * kMaxCodeBits / 8; }

void AppendBlock(const std::uint8_t* data, std::size_t size, bool final, BitWriter& writer)
{
    writer.Reserve(BlockBound(size));
    const Histogram counts = CountBytes(data, size);
    std::vector<std::uint64_t> frequencies(counts.begin(), counts.end());
    frequencies.push_back(1); // the end of block
    const std::vector<std::uint8_t> literalLengths = CodeLengths(frequencies, kMaxCodeBits);
    const std::vector<std::uint16_t> literalCodes = CanonicalCodes(literalLengths);

    std::vector<std::uint8_t> allLengths = literalLengths;
    allLengths.insert(allLengths.end(), kDistanceCodes, 1);
    const std::vector<LengthSymbol> lengthSymbols = LengthSymbols(allLengths);
    std::vector<std::uint64_t> lengthFrequencies(kCodeLengthCodes, 0);
    for (const LengthSymbol& s : lengthSymbols)
        ++lengthFrequencies[s.symbol];
    const std::vector<std::uint8_t> lengthLengths = CodeLengths(lengthFrequencies, kMaxCodeLengthBits);
    const std::vector<std::uint16_t> lengthCodes = CanonicalCodes(lengthLengths);
    int sentLengthLengths = kCodeLengthCodes;
    while (sentLengthLengths > 4 && lengthLengths[kCodeLengthOrder[static_cast<std::size_t>(sentLengthLengths - 1)]] == 0)
        --sentLengthLengths;

    writer.Put(final ? 1 : 0, 1);
    writer.Put(2, 2); // dynamic Huffman codes
    writer.Put(kLiteralCodes - 257, 5);
    writer.Put(kDistanceCodes - 1, 5);
    writer.Put(static_cast<std::uint32_t>(sentLengthLengths - 4), 4);
    for (int i = 0; i < sentLengthLengths; ++i)
        writer.Put(lengthLengths[kCodeLengthOrder[static_cast<std::size_t>(i)]], 3);
    for (const LengthSymbol& s : lengthSymbols) {
        writer.Put(lengthCodes[s.symbol], lengthLengths[s.symbol]);
        if (s.symbol == kZeroRun)
            writer.Put(s.extra, 3);
        else if (s.symbol == kLongZeroRun)
            writer.Put(s.extra, 7);
    }

    // One table entry per byte: its code in the low bits, its length above.
    std::array<std::uint32_t, kLiterals> table{};
    for (std::size_t b = 0; b < kLiterals; ++b)
        table[b] = literalCodes[b] | (std::uint32_t{literalLengths[b]} << 16);
    std::size_t i = 0;
    for (; i + 2 <= size; i += 2) { // two codes of at most 15 bits fit in one Put
        const std::uint32_t a = table[data[i]];
        const std::uint32_t b = table[data[i + 1]];
        const int aBits = static_cast<int>(a >> 16);
        writer.Put((a & 0xFFFF) | ((b & 0xFFFF) << aBits), aBits + static_cast<int>(b >> 16));
    }
    for (; i < size; ++i)
        writer.Put(table[data[i]] & 0xFFFF, static_cast<int>(table[data[i]] >> 16));
    writer.Put(literalCodes[kEndOfBlock], literalLengths[kEndOfBlock]);
}

} // namespace

double LiteralBitsPerByte(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Histogram counts = CountBytes(data, size);
    const std::vector<std::uint8_t> lengths = CodeLengths({counts.begin(), counts.end()}, kMaxCodeBits);
    std::uint64_t bits = 0;
    for (std::size_t b = 0; b < kLiterals; ++b)
        bits += counts[b] * lengths[b];
    return static_cast<double>(bits) / static_cast<double>(size);
}

void AppendLiteralBlocks(const std::uint8_t* data, std::size_t size, bool last, std::vector<std::uint8_t>& out)
{
    BitWriter writer(out);
    std::size_t at = 0;
    do {
        const std::size_t n = std::min(kBlockBytes, size - at);
        AppendBlock(data + at, n, last && at + n == size, writer);
        at += n;
    } while (at < size);
    if (!last) {
        writer.Put(0, 3); // a stored block, not final, with no bytes: it ends on a byte boundary
        writer.AlignToByte();
        writer.PutBytes({0x00, 0x00, 0xFF, 0xFF}); // its length, and the length's complement
    }
    writer.AlignToByte();
}

} // namespace velmoran
