#pragma once

#include <QString>

#include <cerrno>

// Why one item could not be removed: the errno that decided it, so that only missing rights
// lead to the administrator prompt, and the reason the report shows.
struct RemovalError {
    int code = 0;
    QString reason;

    static RemovalError fromErrno(int code);
    // A mount point inside an item, which neither a deletion nor a move may cross.
    static RemovalError mountedFileSystem();
    // The item, or a folder inside it, is no longer the one examined: something replaced or
    // moved it meanwhile, and nothing more is touched.
    static RemovalError changedMeanwhile();
    // What is at the item's path now is not the file the scan found there.
    static RemovalError changedSinceFound();
    // Nothing was ever seen at the path.
    static RemovalError notFound();
    // Neither missing rights nor anything an administrator could mend by retrying the item.
    static RemovalError unusableTrash(const QString& folder, const QString& why);
    bool needsAdministrator() const { return code == EACCES || code == EPERM; }

    friend bool operator==(const RemovalError&, const RemovalError&) = default;
};
