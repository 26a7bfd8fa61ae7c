/*
 * Checks the reading of a state file against real files in a temporary folder: what comes back for
 * a readable one, and which fault, error number and message come back for a path that cannot be a
 * state. The fixture writes files with a chosen permission mode, and both tests hand the paths to
 * ReadStateFile and compare the fields it returns. The files go with the fixture's folder, so a
 * path is good only within its own test.
 */
#include "state_file.h"

#include "file_path.h"
#include "state_text_check.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <string>
#include <sys/stat.h>

namespace velmoran {
namespace {

class StateFileReading : public ::testing::Test {
protected:
    // The mode is set once the file is closed, as the one it is created with also depends on the
    // umask.
    std::filesystem::path Write(const QString& name, const QByteArray& bytes, mode_t mode = 0600)
    {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const std::filesystem::path local = LocalPath(path);
        ::chmod(local.c_str(), mode);
        return local;
    }
    std::filesystem::path Path(const QString& name) const { return LocalPath(folder_.filePath(name)); }

    QTemporaryDir folder_;
};

// Only what the file holds is read into the wiped buffer, not the largest text there could be.
TEST_F(StateFileReading, HoldsWhatTheFileHoldsAndTellsWhoMayReadIt)
{
    const QByteArray text = "[PasswordState]\r\nCommonPhrase=mine\r\n";
    const StateFileRead own = ReadStateFile(Write(QStringLiteral("own.txt"), text));
    EXPECT_EQ(own.fault, StateFileFault::None);
    EXPECT_TRUE(own.error.isEmpty());
    EXPECT_EQ(std::string_view(own.bytes), text.toStdString());
    EXPECT_LT(own.bytes.capacity(), 4096u);
    EXPECT_FALSE(own.readable_by_others);

    EXPECT_TRUE(ReadStateFile(Write(QStringLiteral("shared.txt"), text, 0644)).readable_by_others);

    // The limit itself is still accepted; one byte more is the big.txt case of the next test.
    const std::string largest(kMaxStateTextBytes, 'x');
    const StateFileRead full = ReadStateFile(Write(QStringLiteral("full.txt"), QByteArray::fromStdString(largest)));
    EXPECT_EQ(full.bytes.size(), largest.size());
}

TEST_F(StateFileReading, NamesWhatKeepsAFileFromBeingAState)
{
    Write(QStringLiteral("plain.txt"), "[PasswordState]\r\n");
    // Nothing writes to this FIFO, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(Path(QStringLiteral("fifo.txt")).c_str(), 0600), 0);
    // The path plain.txt/below uses a regular file as a folder, hence ENOTDIR instead of ENOENT,
    // and Path(QString()) is the temporary folder itself.
    const struct {
        std::filesystem::path path;
        StateFileFault fault;
        int error_number;
        const char* message_end;
    } cases[] = {
        {Path(QStringLiteral("missing.txt")), StateFileFault::Missing, ENOENT, "missing.txt does not exist."},
        {Path(QStringLiteral("plain.txt/below")), StateFileFault::Missing, ENOTDIR, "below does not exist."},
        {Path(QString()), StateFileFault::NotRegular, 0, "is not a regular file."},
        {Path(QStringLiteral("fifo.txt")), StateFileFault::NotRegular, 0, "fifo.txt is not a regular file."},
        {Write(QStringLiteral("big.txt"), QByteArray(static_cast<qsizetype>(kMaxStateTextBytes) + 1, 'x')),
         StateFileFault::TooLarge, 0, "big.txt is too large to be a state text."},
    };
    for (const auto& c : cases) {
        const StateFileRead read = ReadStateFile(c.path);
        EXPECT_EQ(read.fault, c.fault) << c.path;
        EXPECT_EQ(read.error_number, c.error_number) << c.path;
        // Only the end is compared, since the folder's name differs from run to run.
        EXPECT_TRUE(read.error.endsWith(QString::fromUtf8(c.message_end))) << read.error.toStdString();
        EXPECT_TRUE(read.bytes.empty()) << c.path;
    }
}

} // namespace
} // namespace velmoran
