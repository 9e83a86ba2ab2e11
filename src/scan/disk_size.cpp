#include "scan/disk_size.h"

#include "base/parallel.h"
#include "platform/file_system.h"
#include "platform/size_walk.h"
#include "platform/system_calls.h"

#include <vector>

namespace DiskSize {

qint64 of(const FilePath& url) {
    return ofEach({url}).constFirst();
}

QList<qint64> ofEach(const QList<FilePath>& urls) {
    // A pass over every application measures thousands of items, most of them single files:
    // telling them from folders is as much work as walking the folders, so it is shared too.
    std::vector<char> isFolder(size_t(urls.size()), 0);
    QList<qint64> sizes(urls.size(), 0);
    qint64* const sizeOf = sizes.data();
    Parallel::forEachIndex(urls.size(), [&](qsizetype index) {
        if (FileSystem::isRealDirectory(urls[index].path()))
            isFolder[size_t(index)] = 1;
        else
            sizeOf[index] = fileAllocatedSize(urls[index]);
    });
    QList<qsizetype> walked;
    QList<QByteArray> folders;
    for (qsizetype index = 0; index < urls.size(); ++index) {
        if (isFolder[size_t(index)]) {
            walked.append(index);
            folders.append(*SystemCalls::encodedPath(urls[index].path()));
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
