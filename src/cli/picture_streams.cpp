/*
 * Lets a command treat "-" and a file name alike: names go on to the file functions of
 * picture_output, while "-" is read from or written to the streams in CliIo. The two checks belong
 * before the reading and writing, which do not look for a terminal themselves. Faults of the
 * streams and of the picture code leave as CliFailure.
 */
#include "picture_streams.h"

#include "cli_failure.h"
#include "picture_output.h"

#include "picture_error.h"
#include "picture_files.h"
#include "picture_limits.h"

#include <ostream>

namespace velmoran {

// Only the exact text "-" means the stream; "./-" is still a file.
std::string InputName(const std::string& path) { return path == kStandardStream ? "standard input" : path; }

void CheckOutputOperand(const std::string& path, bool may_replace, const CliIo& io)
{
    if (path != kStandardStream) {
        CheckPictureOutput(path, may_replace);
        return;
    }
    if (io.context.output_is_terminal)
        throw CliFailure(kExitUsage, "-: standard output is a terminal; send the picture to a file or a pipe");
}

void CheckInputOperand(const std::string& path, const CliIo& io)
{
    if (path == kStandardStream && io.context.input_is_terminal)
        throw CliFailure(kExitUsage, "-: standard input is a terminal; give the picture from a file or a pipe");
}

QImage ReadPictureOperand(const std::string& path, CliIo& io, WorkProgress& progress)
{
    if (path != kStandardStream)
        return LoadInputPicture(path, progress);
    constexpr auto kLimit = static_cast<std::size_t>(kMaxPictureFileBytes);
    const std::string bytes = ReadAtMost(io.in, kLimit);
    // Tested before decoding, so that input cut short by a read error is reported as such and not
    // as a damaged picture.
    if (io.in.bad())
        throw CliFailure(kExitUnreadable, AboutFile(InputName(path), "cannot be read"));
    if (bytes.size() > kLimit)
        throw CliFailure(kExitUnreadable, AboutFile(InputName(path), "more than 1 GiB, too large for a picture"));
    // The QByteArray does not own its data, so bytes must stay alive and unchanged until decoding
    // ends.
    try {
        // The bytes are decoded where they lie, not copied: they are as large as the file.
        return DecodePicture(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), progress);
    } catch (const PictureError& error) {
        throw CliFailure(kExitUnreadable, AboutFile(InputName(path), OneLine(error.what())));
    }
}

void WritePictureOperand(const QImage& picture, const std::string& path, bool may_replace, CliIo& io,
                         WorkProgress& progress)
{
    if (path != kStandardStream) {
        SaveOutputPicture(picture, path, may_replace, progress);
        return;
    }
    // Written as it is compressed, so that the file never sits whole in memory.
    class StreamSink final : public ByteSink {
    public:
        explicit StreamSink(std::ostream& out) : out_(out) {}
        void Write(const void* data, std::size_t size) override
        {
            // An ostream by default only records a failure in its state, hence the test after each
            // write.
            out_.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
            // A full disk or a closed pipe stops the work at once, before it is reported done.
            if (!out_)
                throw CliFailure(kExitRefused, std::string(kCannotWriteStandardOutput));
        }

    private:
        std::ostream& out_;
    };
    StreamSink sink(io.out);
    try {
        WritePngFile(picture, sink, progress);
        // The last bytes may still sit in the stream's buffer, so a failed write may show only at
        // this flush.
        if (!io.out.flush())
            throw CliFailure(kExitRefused, std::string(kCannotWriteStandardOutput));
    } catch (const PictureError& error) {
        throw CliFailure(kExitRefused, AboutFile("standard output", OneLine(error.what())));
    }
}

} // namespace velmoran
