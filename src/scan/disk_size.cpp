#include "scan/disk_size.h"

#include "base/file_system.h"
#include "platform/system_calls.h"
#include "scan/size_walk.h"

namespace DiskSize {

qint64 of(const FileUrl& url) {
    return ofEach({url}).constFirst();
}

QList<qint64> ofEach(const QList<FileUrl>& urls) {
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

qint64 fileAllocatedSize(const FileUrl& url) {
    const std::optional<ItemStatus> status = FileSystem::statusOf(url.path());
    return status ? SizeWalk::countedBytes(*status) : 0;
}

} // namespace DiskSize
