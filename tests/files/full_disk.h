#pragma once
// Two ways for a test to meet a full disk. A small tmpfs is the real thing, but mounting one
// needs root and the right to mount, which a container may not give. A file size limit works
// everywhere: the kernel cuts a write short at the limit and refuses the next one with EFBIG.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace velmoran::test {

// The whole content of a file, or a null array when it cannot be read.
QByteArray FileContent(const QString& path);

// Names in folder other than the given ones: temporary files a save left behind.
QStringList OtherEntries(const QString& folder, const QStringList& expected);

// Lowers the file size limit for its lifetime; SIGXFSZ is ignored meanwhile, so a write past
// the limit fails instead of ending the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

// A 64 KiB tmpfs mounted on a temporary folder for its lifetime, when the system allows it.
class SmallTmpfs {
public:
    SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;
    ~SmallTmpfs();

    bool Mounted() const { return mounted_; }
    QString Path(const QString& name) const { return folder_.filePath(name); }
    // Takes the free space that is left with a filler file, so the next write finds none.
    void FillUp() const;

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
};

} // namespace velmoran::test
