#pragma once
// How large a picture the program agrees to open. Every reader checks a file's claimed size
// against these limits before it allocates anything for the pixels, so a small hostile file
// cannot make it reserve gigabytes.

#include <cstddef>
#include <cstdint>

namespace velmoran {

// 2^27 pixels (134 megapixels, 512 MiB in Pixel32 form): room for a 100-megapixel photo,
// with a bound on memory, since the window keeps several copies of the opened picture.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 27;

// What Qt's readers may allocate for one decoded picture. Qt's default of 128 MiB stops at
// about 33 megapixels (17 at 16 bits per channel), too little for a modern photo; 1 GiB is the
// largest picture above at 8 bytes per pixel, the widest form a Qt reader decodes into.
inline constexpr int kReaderAllocationLimitMiB = 1024;

// The largest file read into memory: a 100-megapixel picture stored uncompressed at 16 bits
// per channel still fits.
inline constexpr std::int64_t kMaxPictureFileBytes = std::int64_t{1} << 30;

// The largest text, colour profile or other extra PNG chunk kept while decoding, after
// decompression: the program uses none of them, and without a bound a small file of
// compressed text could unpack to gigabytes. The pixels are streamed and never count.
inline constexpr std::size_t kMaxPngExtraChunkBytes = std::size_t{64} << 20;

// Throws PictureError unless width x height is a size the program opens.
void CheckPictureSize(std::int64_t width, std::int64_t height);

} // namespace velmoran
