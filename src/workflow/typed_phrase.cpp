/*
 * Turns the first byte that FirstUndecryptableByte finds into one sentence for the user, or into
 * nothing when it finds none.
 */
#include "typed_phrase.h"

#include "text_blocks.h"

namespace velmoran {

std::optional<std::string> TypedPhraseProblem(std::string_view phrase)
{
    const std::optional<UndecryptableByte> bad = FirstUndecryptableByte(phrase);
    if (!bad)
        return std::nullopt;
    const char* what = "a 0 byte";
    if (bad->kind == NonTextByte::Control)
        what = "a control byte";
    else if (bad->kind == NonTextByte::NotUtf8)
        what = "not UTF-8";
    // The sentence counts bytes from 1, so a bad byte at position 0 is named as byte 1.
    return "the common phrase would not give the window's password: its byte " + std::to_string(bad->position + 1) +
           " is " + what +
           "; the window's phrase is UTF-8 text without control characters (is the terminal set to another "
           "encoding, or was a cursor key pressed?)";
}

} // namespace velmoran
