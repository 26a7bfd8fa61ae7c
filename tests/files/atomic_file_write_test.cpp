#include "atomic_file_write.h"
#include "full_disk.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace velmoran {
namespace {

using test::FileContent;
using test::OtherEntries;

const QByteArray kOld = QByteArray("old content, the user's only copy\n").repeated(200);
const QByteArray kNew = QByteArray("new content\n").repeated(1000);

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

mode_t ModeOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    return status.st_mode & 07777;
}

class AtomicFileWriteTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return folder_.filePath(name); }
    QString Existing(const QString& name, mode_t mode) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kOld);
        file.close();
        EXPECT_EQ(::chmod(QFile::encodeName(file.fileName()).constData(), mode), 0);
        return file.fileName();
    }
    QString Folder() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
};

TEST_F(AtomicFileWriteTest, ReplacesAFileWholeWithTheAskedPermissions)
{
    const QString state = Existing(QStringLiteral("state.txt"), 0644);
    EXPECT_EQ(WriteFileAtomically(state, kNew, FileAccess::OwnerOnly), std::nullopt);
    EXPECT_EQ(FileContent(state), kNew);
    EXPECT_EQ(ModeOf(state), 0600u);

    const QString picture = Existing(QStringLiteral("picture.png"), 0640);
    EXPECT_EQ(WriteFileAtomically(picture, kNew, FileAccess::Default), std::nullopt);
    EXPECT_EQ(FileContent(picture), kNew);
    EXPECT_EQ(ModeOf(picture), 0640u);

    EXPECT_EQ(WriteFileAtomically(Path(QStringLiteral("new.txt")), {}, FileAccess::OwnerOnly),
              std::nullopt);
    EXPECT_EQ(FileContent(Path(QStringLiteral("new.txt"))), QByteArray(""));
    EXPECT_EQ(OtherEntries(Folder(), {"state.txt", "picture.png", "new.txt"}), QStringList());
}

TEST_F(AtomicFileWriteTest, ALinkStaysALink)
{
    const QString target = Existing(QStringLiteral("target.txt"), 0600);
    ASSERT_TRUE(QFile::link(target, Path(QStringLiteral("link.txt"))));
    EXPECT_EQ(WriteFileAtomically(Path(QStringLiteral("link.txt")), kNew, FileAccess::OwnerOnly),
              std::nullopt);
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("link.txt"))).isSymLink());
    EXPECT_EQ(FileContent(target), kNew);
}

// Writes of one byte at a time, some interrupted, still give the whole file.
TEST_F(AtomicFileWriteTest, ShortAndInterruptedWritesAreContinued)
{
    FileWriteCalls trickle;
    trickle.write = [](int fd, const void* data, std::size_t size) -> ssize_t {
        static int call = 0;
        if (++call % 3 == 0) {
            errno = EINTR;
            return -1;
        }
        return ::write(fd, data, size > 0 ? 1 : 0);
    };
    const QString path = Existing(QStringLiteral("a.txt"), 0600);
    EXPECT_EQ(WriteFileAtomically(path, QByteArrayView(kNew).first(300), FileAccess::OwnerOnly,
                                  trickle),
              std::nullopt);
    EXPECT_EQ(FileContent(path), kNew.first(300));
}

struct FailureCase {
    const char* name;
    FileWriteCalls calls;
    int error; // the errno the user is told about
};

const FailureCase kFailures[] = {
    // What a full disk does: the first write takes what fits, the next one names the reason.
    {"ShortWriteThenFull",
     FileWriteCalls{.write = [](int fd, const void* data, std::size_t size) -> ssize_t {
         if (::lseek(fd, 0, SEEK_CUR) >= 4096) {
             errno = ENOSPC;
             return -1;
         }
         return ::write(fd, data, std::min<std::size_t>(size, 4096));
     }},
     ENOSPC},
    {"NothingWritten",
     FileWriteCalls{.write = [](int, const void*, std::size_t) -> ssize_t {
         errno = ENOSPC;
         return -1;
     }},
     ENOSPC},
    {"WriteTakesNothingAndNamesNoReason",
     FileWriteCalls{.write = [](int, const void*, std::size_t) -> ssize_t { return 0; }}, ENOSPC},
    // Network and delayed-allocation file systems report a full disk on flush or close.
    {"FlushFails",
     FileWriteCalls{.fsync =
                  [](int) {
                      errno = EIO;
                      return -1;
                  }},
     EIO},
    {"CloseFails",
     FileWriteCalls{.close =
                  [](int fd) {
                      ::close(fd);
                      errno = EDQUOT;
                      return -1;
                  }},
     EDQUOT},
};

class AtomicFileWriteFailureTest : public AtomicFileWriteTest,
                                   public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AtomicFileWriteFailureTest, OldFileStaysAsItWasAndTheReasonIsGiven)
{
    const QString path = Existing(QStringLiteral("state.txt"), 0600);
    EXPECT_EQ(WriteFileAtomically(path, kNew, FileAccess::OwnerOnly, GetParam().calls),
              Reason(GetParam().error));
    EXPECT_EQ(FileContent(path), kOld);
    EXPECT_EQ(OtherEntries(Folder(), {"state.txt"}), QStringList());

    // A new file is not created either.
    const QString fresh = Path(QStringLiteral("fresh.png"));
    EXPECT_EQ(WriteFileAtomically(fresh, kNew, FileAccess::Default, GetParam().calls),
              Reason(GetParam().error));
    EXPECT_FALSE(QFile::exists(fresh));
}

INSTANTIATE_TEST_SUITE_P(Faults, AtomicFileWriteFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicFileWriteTest, AMissingFolderIsReported)
{
    EXPECT_EQ(WriteFileAtomically(Path(QStringLiteral("no/such/folder/a.txt")), kNew,
                                  FileAccess::OwnerOnly),
              Reason(ENOENT));
}

// The real thing, where the system lets the test mount a small tmpfs.
TEST(AtomicFileWriteOnAFullDiskTest, OldFileStaysAsItWas)
{
    const test::SmallTmpfs disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString path = disk.Path(QStringLiteral("state.txt"));
    ASSERT_EQ(WriteFileAtomically(path, kOld, FileAccess::OwnerOnly), std::nullopt);
    disk.FillUp();
    EXPECT_EQ(WriteFileAtomically(path, kNew, FileAccess::OwnerOnly), Reason(ENOSPC));
    EXPECT_EQ(FileContent(path), kOld);
    EXPECT_EQ(OtherEntries(disk.Path({}), {"state.txt", "filler"}), QStringList());
}

} // namespace
} // namespace velmoran
