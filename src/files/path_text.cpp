/*
 * Carries names between raw bytes and QString by cutting them into runs: a run is converted as a
 * whole, and the single units between runs are mapped by adding or subtracting kKeptByteBase.
 */
#include "path_text.h"

#include "file_path.h"
#include "utf8_check.h"

#include <optional>

namespace velmoran {
namespace {

constexpr char16_t kFirstKeptByte = 0xDC80;
constexpr char16_t kLastKeptByte = 0xDCFF;
constexpr char16_t kKeptByteBase = 0xDC00;

bool IsKeptByte(QChar c) { return c.unicode() >= kFirstKeptByte && c.unicode() <= kLastKeptByte; }

} // namespace

QString TextOfPath(std::string_view bytes)
{
    QString text;
    // Each pass that goes on consumes at least the one invalid byte, so the loop ends. For a,
    // 0xE9, b the first pass appends a and U+DCE9, the second b.
    while (!bytes.empty()) {
        const std::optional<std::size_t> invalid = FirstInvalidUtf8Byte(bytes);
        const std::size_t valid = invalid.value_or(bytes.size());
        text += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(valid));
        if (!invalid)
            break;
        // Bytes below 0x80 are always valid UTF-8, so the one kept lies in 0x80 to 0xFF.
        text += QChar(static_cast<char16_t>(kKeptByteBase + static_cast<unsigned char>(bytes[valid])));
        bytes.remove_prefix(valid + 1);
    }
    return text;
}

std::filesystem::path PathOfText(const QString& text)
{
    std::string bytes;
    qsizetype run_start = 0;
    // Converts the units from run_start up to at; kept units side by side leave an empty run,
    // which is skipped.
    const auto end_run = [&](qsizetype at) {
        if (at > run_start)
            bytes += LocalPath(text.mid(run_start, at - run_start)).native();
    };
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!IsKeptByte(text[at]))
            continue;
        end_run(at);
        bytes += static_cast<char>(text[at].unicode() - kKeptByteBase);
        run_start = at + 1;
    }
    end_run(text.size());
    return bytes;
}

} // namespace velmoran
