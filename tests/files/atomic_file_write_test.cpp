#include "atomic_file_write.h"
#include "file_path.h"
#include "full_disk.h"
#include "pending_temporary_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace velmoran {
namespace {

using test::FileContent;
using test::OtherEntries;

const QByteArray kOld = QByteArray("old content, the user's only copy\n").repeated(200);
const QByteArray kNew = QByteArray("new content\n").repeated(1000);

std::optional<FileWriteError> Failed(int error) { return FileWriteError{error}; }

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
    EXPECT_EQ(WriteFileAtomically(LocalPath(state), kNew, FileAccess::OwnerOnly), std::nullopt);
    EXPECT_EQ(FileContent(state), kNew);
    EXPECT_EQ(ModeOf(state), 0600u);

    const QString picture = Existing(QStringLiteral("picture.png"), 0640);
    EXPECT_EQ(WriteFileAtomically(LocalPath(picture), kNew, FileAccess::Default), std::nullopt);
    EXPECT_EQ(FileContent(picture), kNew);
    EXPECT_EQ(ModeOf(picture), 0640u);

    EXPECT_EQ(WriteFileAtomically(LocalPath(Path(QStringLiteral("new.txt"))), {}, FileAccess::OwnerOnly),
              std::nullopt);
    EXPECT_EQ(FileContent(Path(QStringLiteral("new.txt"))), QByteArray(""));
    EXPECT_EQ(OtherEntries(Folder(), {"state.txt", "picture.png", "new.txt"}), QStringList());
}

// A link stays a link, whether the file it leads to exists yet or not: that file is written.
TEST_F(AtomicFileWriteTest, ALinkStaysALink)
{
    const QString target = Existing(QStringLiteral("target.txt"), 0600);
    ASSERT_TRUE(QDir(Folder()).mkdir(QStringLiteral("elsewhere")));
    const struct {
        const char* link;
        QString points_to;
        QString written;
    } links[] = {
        {"link.txt", QStringLiteral("target.txt"), target},
        {"dangling.txt", QStringLiteral("missing.txt"), Path(QStringLiteral("missing.txt"))},
        {"absolute.txt", Path(QStringLiteral("elsewhere/new.txt")), Path(QStringLiteral("elsewhere/new.txt"))},
        {"chain.txt", QStringLiteral("dangling.txt"), Path(QStringLiteral("missing.txt"))},
    };
    for (const auto& link : links)
        ASSERT_EQ(::symlink(QFile::encodeName(link.points_to).constData(),
                            QFile::encodeName(Path(QString::fromUtf8(link.link))).constData()),
                  0);
    for (const auto& link : links) {
        const QString path = Path(QString::fromUtf8(link.link));
        const QByteArray content = kNew + link.link;
        EXPECT_EQ(WriteFileAtomically(LocalPath(path), content, FileAccess::OwnerOnly), std::nullopt) << link.link;
        EXPECT_TRUE(QFileInfo(path).isSymLink()) << link.link;
        EXPECT_EQ(FileContent(link.written), content) << link.link;
    }
    EXPECT_EQ(OtherEntries(Folder(), {"target.txt", "elsewhere", "missing.txt", "link.txt", "dangling.txt",
                                      "absolute.txt", "chain.txt"}),
              QStringList());
    EXPECT_EQ(OtherEntries(Path(QStringLiteral("elsewhere")), {"new.txt"}), QStringList());
}

TEST_F(AtomicFileWriteTest, ALoopOfLinksIsReported)
{
    ASSERT_EQ(::symlink("loop.txt", QFile::encodeName(Path(QStringLiteral("loop.txt"))).constData()), 0);
    EXPECT_EQ(WriteFileAtomically(LocalPath(Path(QStringLiteral("loop.txt"))), kNew, FileAccess::OwnerOnly),
              Failed(ELOOP));
}

// Whatever stands under the name when the file is complete stays, also what appeared during
// the write: the last step itself refuses to replace it.
struct KeptCase {
    const char* name;
    void (*prepare)(const QString& path); // puts something under the name before the write
    bool appears_during_the_write;
};

QByteArray g_appearing; // the name a file appears under while the write hook runs

const KeptCase kKept[] = {
    {"File",
     [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(kOld);
     },
     false},
    {"LinkToAFile", [](const QString& path) { ASSERT_EQ(::symlink("/dev/null", QFile::encodeName(path).constData()), 0); }, false},
    {"DanglingLink", [](const QString& path) { ASSERT_EQ(::symlink("missing", QFile::encodeName(path).constData()), 0); }, false},
    {"Folder", [](const QString& path) { ASSERT_EQ(::mkdir(QFile::encodeName(path).constData(), 0700), 0); }, false},
    {"FileThatAppearsDuringTheWrite", [](const QString&) {}, true},
};

class AtomicFileWriteKeepTest : public AtomicFileWriteTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(AtomicFileWriteKeepTest, WhatIsThereStays)
{
    const QString path = Path(QStringLiteral("out.png"));
    GetParam().prepare(path);
    g_appearing = QFile::encodeName(path);
    FileWriteCalls calls;
    if (GetParam().appears_during_the_write)
        calls.write = [](int fd, const void* data, std::size_t size) -> ssize_t {
            QFile precious(QFile::decodeName(g_appearing));
            if (!precious.exists() && precious.open(QIODevice::WriteOnly))
                precious.write(kOld);
            return ::write(fd, data, size);
        };
    struct stat before {};
    ASSERT_EQ(::lstat(g_appearing.constData(), &before), GetParam().appears_during_the_write ? -1 : 0);

    EXPECT_EQ(WriteFileAtomically(LocalPath(path), kNew, FileAccess::Default, ExistingFile::Keep, calls),
              Failed(EEXIST));
    struct stat after {};
    ASSERT_EQ(::lstat(g_appearing.constData(), &after), 0);
    if (!GetParam().appears_during_the_write) {
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
    if (S_ISREG(after.st_mode)) {
        EXPECT_EQ(FileContent(path), kOld);
    }
    EXPECT_EQ(OtherEntries(Folder(), {"out.png"}), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Kept, AtomicFileWriteKeepTest, ::testing::ValuesIn(kKept),
                         [](const auto& info) { return std::string(info.param.name); });

// File names are bytes; one that is not UTF-8 is written as it is, not as Qt would spell it.
TEST_F(AtomicFileWriteTest, ANameThatIsNotUtf8IsWrittenAsGiven)
{
    const std::filesystem::path path = LocalPath(Folder()).native() + "/out\xe9.png";
    EXPECT_EQ(WriteFileAtomically(path, kNew, FileAccess::Default, ExistingFile::Keep), std::nullopt);
    EXPECT_EQ(WriteFileAtomically(path, kOld, FileAccess::Default, ExistingFile::Replace), std::nullopt);
    QFile written;
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(written.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    EXPECT_EQ(written.readAll(), kOld);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(LocalPath(Folder())))
        names.push_back(entry.path().filename().native());
    EXPECT_EQ(names, std::vector<std::string>{"out\xe9.png"});
    // QTemporaryDir cannot remove what it cannot name.
    std::filesystem::remove(path);
}

// Where the file system has no unnamed files, the temporary name is a short one of its own.
int NoUnnamedFiles(const char*, int, mode_t)
{
    errno = EOPNOTSUPP;
    return -1;
}

struct NamingCase {
    const char* name;
    bool unnamed_files;
    ExistingFile existing;
};

class AtomicFileWriteNamingTest : public AtomicFileWriteTest, public ::testing::WithParamInterface<NamingCase> {};

// Any name the system takes can be written: the temporary file does not borrow from it.
TEST_P(AtomicFileWriteNamingTest, TheLongestNameTheSystemTakes)
{
    FileWriteCalls calls;
    if (!GetParam().unnamed_files)
        calls.open_unnamed = NoUnnamedFiles;
    const QString longest = QString(251, QLatin1Char('n')) + QStringLiteral(".png");
    ASSERT_EQ(QFile::encodeName(longest).size(), 255);
    EXPECT_EQ(WriteFileAtomically(LocalPath(Path(longest)), kNew, FileAccess::Default, GetParam().existing, calls),
              std::nullopt);
    EXPECT_EQ(FileContent(Path(longest)), kNew);
    EXPECT_EQ(OtherEntries(Folder(), {longest}), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Names, AtomicFileWriteNamingTest,
                         ::testing::Values(NamingCase{"Unnamed", true, ExistingFile::Replace},
                                           NamingCase{"UnnamedKeep", true, ExistingFile::Keep},
                                           NamingCase{"Named", false, ExistingFile::Replace},
                                           NamingCase{"NamedKeep", false, ExistingFile::Keep}),
                         [](const auto& info) { return std::string(info.param.name); });

// A rename lives in the folder's entry, which a power loss can lose like file data: the folder
// that holds the new name is flushed once the name is there.
TEST_F(AtomicFileWriteTest, TheFolderIsFlushedOnceTheNewNameIsInIt)
{
    static QString target;
    static std::vector<std::string> flushed;
    ASSERT_TRUE(QDir(Folder()).mkdir(QStringLiteral("pictures")));
    target = Path(QStringLiteral("pictures/out.png"));
    ASSERT_EQ(::symlink("pictures/out.png", QFile::encodeName(Path(QStringLiteral("link.png"))).constData()), 0);
    flushed.clear();
    FileWriteCalls calls;
    calls.fsync = [](int fd) {
        struct stat status {};
        ::fstat(fd, &status);
        struct stat pictures {};
        ::stat(QFile::encodeName(QFileInfo(target).path()).constData(), &pictures);
        if (!S_ISDIR(status.st_mode))
            flushed.push_back("file");
        else if (status.st_ino != pictures.st_ino)
            flushed.push_back("another folder");
        else
            flushed.push_back(FileContent(target) == kNew ? "its folder, named" : "its folder, unnamed");
        return ::fsync(fd);
    };
    EXPECT_EQ(WriteFileAtomically(LocalPath(Path(QStringLiteral("link.png"))), kNew, FileAccess::Default,
                                  ExistingFile::Replace, calls),
              std::nullopt);
    EXPECT_EQ(flushed, (std::vector<std::string>{"file", "its folder, named"}));
}

// What an interrupt handler does (RemovePendingTemporaryFile) at a moment of the write: whatever
// name the file has then is removed, and during the long write it has none where it can.
struct InterruptCase {
    const char* name;
    bool unnamed_files;
    bool at_close; // else during the write
    qsizetype names_before; // temporary names in the folder when the interrupt comes
};

QString g_folder;
QStringList g_before;
QStringList g_after;

void Interrupt()
{
    g_before = OtherEntries(g_folder, {});
    RemovePendingTemporaryFile();
    g_after = OtherEntries(g_folder, {});
}

class AtomicFileWriteInterruptTest : public AtomicFileWriteTest,
                                     public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(AtomicFileWriteInterruptTest, NoTemporaryFileOutlivesIt)
{
    g_folder = Folder();
    g_before = g_after = {QStringLiteral("not interrupted")};
    FileWriteCalls calls;
    if (!GetParam().unnamed_files)
        calls.open_unnamed = NoUnnamedFiles;
    if (GetParam().at_close)
        calls.close = [](int fd) {
            Interrupt();
            return ::close(fd);
        };
    else
        calls.write = [](int fd, const void* data, std::size_t size) -> ssize_t {
            Interrupt();
            return ::write(fd, data, size);
        };
    // The handler ends the process after this; here a write whose name is gone fails.
    const bool written = !WriteFileAtomically(LocalPath(Path(QStringLiteral("out.png"))), kNew,
                                              FileAccess::Default, ExistingFile::Replace, calls);
    EXPECT_EQ(g_before.size(), GetParam().names_before) << g_before.join(u' ').toStdString();
    EXPECT_EQ(g_after, QStringList());
    EXPECT_EQ(written, GetParam().names_before == 0);
    EXPECT_EQ(OtherEntries(Folder(), {"out.png"}), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Moments, AtomicFileWriteInterruptTest,
                         ::testing::Values(InterruptCase{"WhileWriting", true, false, 0},
                                           InterruptCase{"WhileClosing", true, true, 1},
                                           InterruptCase{"WhileWritingANamedFile", false, false, 1},
                                           InterruptCase{"WhileClosingANamedFile", false, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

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
    EXPECT_EQ(WriteFileAtomically(LocalPath(path), QByteArrayView(kNew).first(300), FileAccess::OwnerOnly,
                                  ExistingFile::Replace, trickle),
              std::nullopt);
    EXPECT_EQ(FileContent(path), kNew.first(300));
}

struct FailureCase {
    const char* name;
    FileWriteCalls calls;
    int error; // the errno the user is told about
    int pieces_taken; // of the twelve that InPieces makes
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
     ENOSPC, 5},
    {"NothingWritten",
     FileWriteCalls{.write = [](int, const void*, std::size_t) -> ssize_t {
         errno = ENOSPC;
         return -1;
     }},
     ENOSPC, 0},
    {"WriteTakesNothingAndNamesNoReason",
     FileWriteCalls{.write = [](int, const void*, std::size_t) -> ssize_t { return 0; }}, ENOSPC, 0},
    // Network and delayed-allocation file systems report a full disk on flush or close.
    {"FlushFails",
     FileWriteCalls{.fsync =
                  [](int) {
                      errno = EIO;
                      return -1;
                  }},
     EIO, 12},
    {"CloseFails",
     FileWriteCalls{.close =
                  [](int fd) {
                      ::close(fd);
                      errno = EDQUOT;
                      return -1;
                  }},
     EDQUOT, 12},
};

class AtomicFileWriteFailureTest : public AtomicFileWriteTest,
                                   public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AtomicFileWriteFailureTest, OldFileStaysAsItWasAndTheReasonIsGiven)
{
    const QString path = Existing(QStringLiteral("state.txt"), 0600);
    EXPECT_EQ(WriteFileAtomically(LocalPath(path), kNew, FileAccess::OwnerOnly, ExistingFile::Replace, GetParam().calls),
              Failed(GetParam().error));
    EXPECT_EQ(FileContent(path), kOld);
    EXPECT_EQ(OtherEntries(Folder(), {"state.txt"}), QStringList());

    // A new file is not created either.
    const QString fresh = Path(QStringLiteral("fresh.png"));
    EXPECT_EQ(WriteFileAtomically(LocalPath(fresh), kNew, FileAccess::Default, ExistingFile::Keep, GetParam().calls),
              Failed(GetParam().error));
    EXPECT_FALSE(QFile::exists(fresh));
}

INSTANTIATE_TEST_SUITE_P(Faults, AtomicFileWriteFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Content made while it is written: pieces of kNew, written one by one; counts the pieces the
// sink took.
std::function<void(ByteSink&)> InPieces(int& taken)
{
    taken = 0;
    return [&taken](ByteSink& sink) {
        constexpr qsizetype kPiece = 1000;
        for (qsizetype at = 0; at < kNew.size(); at += kPiece) {
            const QByteArrayView piece = QByteArrayView(kNew).sliced(at, std::min(kPiece, kNew.size() - at));
            sink.Write(piece.data(), static_cast<std::size_t>(piece.size()));
            ++taken;
        }
    };
}

TEST_F(AtomicFileWriteTest, ContentMadeWhileWritingIsWrittenWhole)
{
    const QString path = Existing(QStringLiteral("picture.png"), 0640);
    int taken = 0;
    EXPECT_EQ(WriteFileAtomicallyAsMade(LocalPath(path), InPieces(taken), FileAccess::Default), std::nullopt);
    EXPECT_EQ(taken, 12);
    EXPECT_EQ(FileContent(path), kNew);
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(OtherEntries(Folder(), {"picture.png"}), QStringList());
}

// A failed write ends the making of the content there: nothing more is made for a file that
// cannot be written.
TEST_P(AtomicFileWriteFailureTest, ContentMadeWhileWritingStopsAtTheFailure)
{
    const QString path = Existing(QStringLiteral("picture.png"), 0600);
    int taken = 0;
    EXPECT_EQ(WriteFileAtomicallyAsMade(LocalPath(path), InPieces(taken), FileAccess::Default,
                                        ExistingFile::Replace, GetParam().calls),
              Failed(GetParam().error));
    EXPECT_EQ(taken, GetParam().pieces_taken);
    EXPECT_EQ(FileContent(path), kOld);
    EXPECT_EQ(OtherEntries(Folder(), {"picture.png"}), QStringList());
}

struct Stopped {};

// Work that stops on its own (cancelled, or a fault of the maker) leaves everything as it was,
// with a temporary file with a name or without.
TEST_F(AtomicFileWriteTest, ContentWhoseMakingStopsLeavesEverythingAsItWas)
{
    for (const bool unnamed : {true, false}) {
        FileWriteCalls calls;
        if (!unnamed)
            calls.open_unnamed = NoUnnamedFiles;
        const QString path = Existing(QStringLiteral("picture.png"), 0600);
        const auto stopHalfway = [](ByteSink& sink) {
            sink.Write(kNew.constData(), 100);
            throw Stopped{};
        };
        EXPECT_THROW((void)WriteFileAtomicallyAsMade(LocalPath(path), stopHalfway, FileAccess::Default,
                                                     ExistingFile::Replace, calls),
                     Stopped);
        EXPECT_EQ(FileContent(path), kOld) << unnamed;
        EXPECT_EQ(OtherEntries(Folder(), {"picture.png"}), QStringList()) << unnamed;
    }
}

TEST_F(AtomicFileWriteTest, AMissingFolderIsReported)
{
    EXPECT_EQ(WriteFileAtomically(LocalPath(Path(QStringLiteral("no/such/folder/a.txt"))), kNew,
                                  FileAccess::OwnerOnly),
              Failed(ENOENT));
}

// The real thing, where the system lets the test mount a small tmpfs.
TEST(AtomicFileWriteOnAFullDiskTest, OldFileStaysAsItWas)
{
    const test::SmallTmpfs disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString path = disk.Path(QStringLiteral("state.txt"));
    ASSERT_EQ(WriteFileAtomically(LocalPath(path), kOld, FileAccess::OwnerOnly), std::nullopt);
    disk.FillUp();
    EXPECT_EQ(WriteFileAtomically(LocalPath(path), kNew, FileAccess::OwnerOnly), Failed(ENOSPC));
    EXPECT_EQ(FileContent(path), kOld);
    EXPECT_EQ(OtherEntries(disk.Path({}), {"state.txt", "filler"}), QStringList());
}

} // namespace
} // namespace velmoran
