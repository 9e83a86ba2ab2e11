#include "support/disk_usage.h"

#include <QFile>

#include <ftw.h>
#include <sys/stat.h>

namespace {

// nftw hands its callback no context, so the sum it builds lives here; one walk at a time.
thread_local qint64 blockSum = 0;

int addRegularFile(const char*, const struct stat* status, int, FTW*) {
    if (S_ISREG(status->st_mode))
        blockSum += qint64(status->st_blocks) * 512;
    return 0;
}

} // namespace

qint64 allocatedBytesBelow(const QString& path) {
    blockSum = 0;
    if (nftw(QFile::encodeName(path).constData(), addRegularFile, 64, FTW_PHYS) != 0)
        qFatal("cannot walk %s", qPrintable(path));
    return blockSum;
}

qint64 allocatedBytesOf(const QString& path) {
    struct stat status {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        qFatal("cannot read %s", qPrintable(path));
    return qint64(status.st_blocks) * 512;
}
