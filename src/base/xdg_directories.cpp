/*
 * Works out where one Home and one system root keep their folders, from the paths and environment
 * the caller passes. Each user folder takes an absolute override or a standard place in the Home;
 * the two system lists come from colon-separated variables or built-in defaults. The result is a
 * plain value, and mapping it yields a changed copy. Nothing here tests whether a folder exists.
 */
#include "base/xdg_directories.h"

namespace {

// Unset and empty look the same to callers: both come back as an empty string.
QString variable(const QHash<QString, QString>& environment, const QString& name) {
    return environment.value(name);
}

FilePath userFolder(const QHash<QString, QString>& environment, bool honoured,
                    const QString& name, const FilePath& fallback) {
    const QString value = honoured ? variable(environment, name) : QString();
    // An empty value fails this test too, so a variable that is unset, empty, relative or not
    // honoured leads to the fallback.
    if (value.startsWith(u'/'))
        return FilePath(value).standardised();
    return fallback;
}

// Each absolute folder of a ":"-separated list, placed below `root`; `fallback` when the list
// names none.
QList<FilePath> systemFolders(const QString& list, const QStringList& fallback,
                              const FilePath& root) {
    QStringList folders;
    // Of "/opt/share:share::/usr/share" only the first and last parts remain: the empty part is
    // skipped here, the relative one by the test below.
    for (const QString& folder : list.split(u':', Qt::SkipEmptyParts)) {
        if (folder.startsWith(u'/'))
            folders.append(folder);
    }
    if (folders.isEmpty())
        folders = fallback;
    QList<FilePath> result;
    for (const QString& folder : folders) {
        // The folder keeps its own leading slash, so root "/mnt/tree" first gives
        // "/mnt/tree//usr/share"; standardising comes before the comparison. A repeat is dropped
        // and the first keeps its place, since the order of such a list is its precedence.
        FilePath placed = FilePath(root.path() + u'/' + folder).standardised();
        if (!result.contains(placed))
            result.append(placed);
    }
    return result;
}

} // namespace

XdgDirectories XdgDirectories::of(const FilePath& home, const FilePath& root,
                                  const QHash<QString, QString>& environment,
                                  bool environmentDescribesHome) {
    // Rules only the four user folders below; the system lists depend on the root instead, and the
    // desktops and locale are read either way.
    const bool honoured = environmentDescribesHome;
    const FilePath standardHome = home.standardised();
    const FilePath standardRoot = root.standardised();
    const auto inHome = [&](const char16_t* relative) {
        return standardHome.appending(QString::fromUtf16(relative));
    };
    XdgDirectories directories;
    directories.root = standardRoot;
    directories.home = standardHome;
    directories.dataHome = userFolder(environment, honoured, QStringLiteral("XDG_DATA_HOME"),
                                      inHome(u".local/share"));
    directories.configHome = userFolder(environment, honoured, QStringLiteral("XDG_CONFIG_HOME"),
                                        inHome(u".config"));
    directories.cacheHome = userFolder(environment, honoured, QStringLiteral("XDG_CACHE_HOME"),
                                       inHome(u".cache"));
    directories.stateHome = userFolder(environment, honoured, QStringLiteral("XDG_STATE_HOME"),
                                       inHome(u".local/state"));
    // The system's lists describe the machine, not the Home, so they count below a root of
    // "/" whoever's Home is searched; a prepared tree brings its own defaults.
    const bool systemListsApply = standardRoot.path() == u"/";
    directories.dataDirs = systemFolders(
        systemListsApply ? variable(environment, QStringLiteral("XDG_DATA_DIRS")) : QString(),
        {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")}, standardRoot);
    directories.programDirs = systemFolders(
        systemListsApply ? variable(environment, QStringLiteral("PATH")) : QString(),
        {QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin"), QStringLiteral("/bin"),
         QStringLiteral("/usr/games")},
        standardRoot);
    directories.currentDesktops =
        variable(environment, QStringLiteral("XDG_CURRENT_DESKTOP")).split(u':', Qt::SkipEmptyParts);
    // The first non-empty variable wins: an empty LC_ALL and LC_MESSAGES with LANG "de_DE" give
    // "de_DE".
    for (const char16_t* name : {u"LC_ALL", u"LC_MESSAGES", u"LANG"}) {
        const QString value = variable(environment, QString::fromUtf16(name));
        if (!value.isEmpty()) {
            directories.locale = value;
            break;
        }
    }
    if (directories.locale.isEmpty())
        directories.locale = QStringLiteral("C");
    return directories;
}

// Desktops and locale are copied unchanged. The lists keep their length and order, even if `map`
// sends two folders to the same place.
XdgDirectories XdgDirectories::mapped(const std::function<FilePath(const FilePath&)>& map) const {
    XdgDirectories result = *this;
    for (FilePath* folder : {&result.root, &result.home, &result.dataHome, &result.configHome,
                             &result.cacheHome, &result.stateHome})
        *folder = map(*folder);
    for (FilePath& folder : result.dataDirs)
        folder = map(folder);
    for (FilePath& folder : result.programDirs)
        folder = map(folder);
    return result;
}
