/*
 * Checks that a written state file is open to its owner alone, and that a failed write leaves the
 * former file whole with no other file beside it. The two failure tests first write the old state
 * normally, then have the system refuse the new one, through a file size limit or a filled tmpfs.
 * They expect the message that CannotWrite builds from the matching errno; a successful write
 * returns an empty optional.
 */
#include "full_disk.h"
#include "state_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace velmoran {
namespace {

// Both states are longer than the 4096 bytes allowed below: this one has 7040 bytes, the new one
// 9037.
const std::string kOldState = "[PasswordState]\r\nCommonPhrase=pinecone\r\n" + std::string(7000, 'x');
const std::string kNewState = "[PasswordState]\r\nCommonPhrase=acorn\r\n" + std::string(9000, 'y');

QString CannotWrite(const QString& path, int error)
{
    return QStringLiteral("Cannot write %1:\r\n%2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

TEST(StateFileWriteTest, OnlyTheOwnerMayReadTheWrittenFile)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("state.txt"));
    ASSERT_EQ(WriteStateFile(path, kOldState), std::nullopt);
    EXPECT_EQ(test::FileContent(path).toStdString(), kOldState);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    // The mask 0777 drops the file type bits that st_mode also holds.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// The kernel cuts the write short at the file size limit and refuses the rest, as a full disk
// does. A state cut short would load as other cues and give another password without a word.
TEST(StateFileWriteTest, WriteCutShortLeavesTheOldStateAsItWas)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("state.txt"));
    ASSERT_EQ(WriteStateFile(path, kOldState), std::nullopt);
    {
        // The limit covers the second write alone; its scope ends before the file is read back.
        const test::FileSizeLimit limit(4096);
        EXPECT_EQ(WriteStateFile(path, kNewState), CannotWrite(path, EFBIG));
    }
    EXPECT_EQ(test::FileContent(path).toStdString(), kOldState);
    EXPECT_EQ(test::OtherEntries(dir.path(), {"state.txt"}), QStringList());
}

TEST(StateFileWriteTest, FullDiskLeavesTheOldStateAsItWas)
{
    const test::SmallTmpfs disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString path = disk.Path(QStringLiteral("state.txt"));
    ASSERT_EQ(WriteStateFile(path, kOldState), std::nullopt);
    disk.FillUp();
    EXPECT_EQ(WriteStateFile(path, kNewState), CannotWrite(path, ENOSPC));
    EXPECT_EQ(test::FileContent(path).toStdString(), kOldState);
    EXPECT_EQ(test::OtherEntries(disk.Path({}), {"state.txt", "filler"}), QStringList());
}

} // namespace
} // namespace velmoran
