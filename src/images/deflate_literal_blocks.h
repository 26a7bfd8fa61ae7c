#pragma once
// Raw deflate data made of literals only, each block coded by a Huffman code made for its own
// bytes. Filtered photo rows hold hardly a repeat worth a match, so coding their bytes by their
// frequencies is all a compressor gains on them; done here with a table lookup per byte, it
// runs several times as fast as a general compressor at its fastest level, for the same size.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmoran {

// Bits per byte that one literal block of these bytes takes, its code's description aside: at
// least one, however often a byte repeats.
double LiteralBitsPerByte(const std::uint8_t* data, std::size_t size);

// Appends to out the raw deflate blocks of size bytes. They end on a byte boundary: with the
// final block when last, else with an empty stored block (a sync flush), so that more deflate
// data may follow.
void AppendLiteralBlocks(const std::uint8_t* data, std::size_t size, bool last, std::vector<std::uint8_t>& out);

} // namespace velmoran
