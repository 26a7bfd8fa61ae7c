/*
 * Turns a libspng status into a message for the user. Codes with a wording of their own are
 * handled first; of the rest, those that blame the file wrap libspng's text as damage, and the
 * others carry that text unchanged.
 */
#include "png_error_text.h"

#include "picture_limits.h"

#include <spng.h>

namespace velmoran {
namespace {

std::string Damaged(const std::string& fault) { return "PNG: the file is damaged (" + fault + ")"; }

} // namespace

std::string PngErrorText(int status)
{
    switch (status) {
    case SPNG_ECHUNK_CRC:
        return Damaged("checksum error in a chunk");
    case SPNG_ECHUNK_POS:
        return Damaged("a chunk is out of place");
    case SPNG_EOF:
        return Damaged("it ends early");
    case SPNG_EIDAT_TOO_SHORT:
        return Damaged("its image data ends early");
    case SPNG_EIDAT_STREAM:
    case SPNG_EZLIB:
        return Damaged("its image data cannot be unpacked");
    case SPNG_EFILTER:
        return Damaged("a row of its image data has an unknown filter");
    case SPNG_ECHUNK_LIMITS:
        // The shift turns bytes into whole MiB, so the message follows the limit when that
        // changes.
        return "PNG: the file has a text or other extra chunk larger than " +
               std::to_string(kMaxPngExtraChunkBytes >> 20) + " MiB";
    case SPNG_ECHUNK_UNKNOWN_CRITICAL:
        return "PNG: the file needs a chunk this program does not know";
    case SPNG_EMEM:
    case SPNG_EZLIB_INIT:
        return "PNG: not enough memory";
    default:
        break;
    }
    // From the signature to the row filters, libspng's codes name faults of the file.
    if ((status >= SPNG_ESIGNATURE && status <= SPNG_EFILTER) || status == SPNG_ECHUNK_STDLEN)
        return Damaged(spng_strerror(status));
    // SPNG_IO_ERROR, for one, ends here; when a reader's exception caused it, DecodePng rethrows
    // that exception instead of this text.
    return std::string("PNG: ") + spng_strerror(status);
}

} // namespace velmoran
