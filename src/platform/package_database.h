#pragma once

#include "base/file_path.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The distribution's package database, asked which package installed a file.
class PackageDatabase {
public:
    // The database of the system below `root`: Debian's dpkg database, read through
    // dpkg-query (the tool at `dpkgQuery`, never one found on the search path).
    explicit PackageDatabase(FilePath root,
                             QString dpkgQuery = QStringLiteral("/usr/bin/dpkg-query"));

    // The package owning each of `paths` (paths as the system below the root sees them,
    // "/usr/share/..."); paths no package owns are absent. One query for all of them. Without
    // the tool or its database, nothing is owned: a system without dpkg has only user-made
    // entries.
    QHash<QString, QString> owners(const QList<QString>& paths) const;
    // The package owning the file at `onDisk` (a path below the root), or nothing.
    std::optional<QString> ownerOf(const FilePath& onDisk) const;

private:
    FilePath m_root;
    QString m_dpkgQuery;
};
