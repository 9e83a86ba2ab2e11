#pragma once

#include "base/file_path.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Where a Linux desktop keeps the user's and the system's files, by the XDG base directory
// rules. A pure value: the environment is handed in, never read here.
struct XdgDirectories {
    FilePath root;
    FilePath home;
    FilePath dataHome;   // ~/.local/share
    FilePath configHome; // ~/.config
    FilePath cacheHome;  // ~/.cache
    FilePath stateHome;  // ~/.local/state
    QList<FilePath> dataDirs; // below the root: /usr/local/share, /usr/share, ...
    QList<FilePath> programDirs; // below the root: where TryExec looks for a bare name
    QStringList currentDesktops; // XDG_CURRENT_DESKTOP, in its order
    QString locale; // the language desktop entries are read in ("de_DE", "C")

    // `environment` is honoured only when it describes `home`, that is when `home` is the
    // Home of the user running Ornivex: a prepared tree or another user's Home must not be
    // mixed with the running user's folders. Values that are not absolute paths are ignored,
    // as the rules say. Folders of the system are always taken below `root`.
    static XdgDirectories of(const FilePath& home, const FilePath& root,
                             const QHash<QString, QString>& environment,
                             bool environmentDescribesHome);

    // The same folders, each passed through `map`.
    XdgDirectories mapped(const std::function<FilePath(const FilePath&)>& map) const;

    friend bool operator==(const XdgDirectories&, const XdgDirectories&) = default;
};
