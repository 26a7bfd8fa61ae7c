/*
 * Makes writes fail for a test and shows what they left behind. Both classes undo their change in
 * the destructor, so the tested code must run while the object lives. Without a mount, FillUp()
 * would fill the disk that holds the temporary folder.
 */
#include "full_disk.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>

namespace velmoran::test {

QByteArray FileContent(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList OtherEntries(const QString& folder, const QStringList& expected)
{
    QStringList others;
    for (const QString& name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (!expected.contains(name))
            others << name;
    return others;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = old_;
    // Only the soft limit drops: without privileges, a lowered hard limit could not be raised
    // again in the destructor.
    lowered.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
}

SmallTmpfs::SmallTmpfs()
{
    if (folder_.isValid())
        mounted_ = ::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0,
                           "size=64k,mode=0700") == 0;
}

SmallTmpfs::~SmallTmpfs()
{
    // This runs before folder_ is destroyed, so QTemporaryDir no longer meets a mount point when
    // it removes the folder. MNT_DETACH unmounts even while a file is open.
    if (mounted_)
        ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
}

void SmallTmpfs::FillUp() const
{
    // Unbuffered, so a full disk shows in the return value of the write that meets it.
    QFile filler(Path(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(512, 'f');
    while (filler.write(block) == block.size()) {
    }
    // tmpfs counts whole pages: a last, partly filled page may still take a few bytes.
    while (filler.write("f", 1) == 1) {
    }
}

} // namespace velmoran::test
