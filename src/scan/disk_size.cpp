#include "scan/disk_size.h"

#include "platform/file_system.h"
#include "platform/size_walk.h"
#include "platform/system_calls.h"

namespace DiskSize {

qint64 of(const FilePath& url) {
    return ofEach({url}).constFirst();
}

QList<qint64> ofEach(const QList<FilePath>& urls) {
    QList<qint64> sizes(urls.size(), 0);
    QList<qsizetype> walked;
    QList<QByteArray> folders;
    for (qsizetype index = 0; index < urls.size(); ++index) {
        if (FileSystem::isRealDirectory(urls[index].path())) {
            walked.append(index);
            folders.append(*SystemCalls::encodedPath(urls[index].path()));
        } else {
            sizes[index] = fileAllocatedSize(urls[index]);
        }
    }
    const QList<qint64> totals = SizeWalk::totals(folders);
    for (qsizetype index = 0; index < walked.size(); ++index)
        sizes[walked[index]] = totals[index];
    return sizes;
}

qint64 fileAllocatedSize(const FilePath& url) {
    const std::optional<ItemStatus> status = FileSystem::statusOf(url.path());
    return status ? SizeWalk::countedBytes(*status) : 0;
}

} // namespace DiskSize
