#pragma once
// The decoders accept pictures up to the program's limits, hundreds of megapixels, which a
// few header bytes can claim. Decoding such a picture takes seconds, so a fuzz target would
// spend its runs on a handful of inputs; the targets skip any picture whose header claims more
// than this instead.

#include <QByteArray>

namespace velmoran {

inline constexpr long long kMaxFuzzedPicturePixels = 1 << 21;

// False when the content is a picture whose header, as the program's reader for its format
// sees it, claims more than kMaxFuzzedPicturePixels. Content whose size cannot be told passes: its
// decoding fails early.
bool SmallEnoughToFuzz(const QByteArray& content);

} // namespace velmoran
