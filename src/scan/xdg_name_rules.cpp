#include "scan/matcher.h"

#include <QSet>

namespace Matcher::Folded {

namespace {

// What follows a name after a full stop in the files Linux applications write.
const QSet<QString>& xdgSuffixes() {
    static const QSet<QString> suffixes{
        "conf", "cfg", "ini", "json", "xml", "yaml", "yml", "toml", "db", "sqlite", "sqlite3",
        "log", "lock", "desktop", "service", "socket", "timer", "state", "list", "png", "svg",
        "svgz", "xpm", "ico", "rc"};
    return suffixes;
}

// What KDE glues to a program's name without a full stop ("konsolerc", "kcalcui.rc").
const QList<QString>& gluedSuffixes() {
    static const QList<QString> suffixes{"rc", "staterc", "notifyrc", "sshconfig", "ui.rc"};
    return suffixes;
}

// Names a desktop entry gives many applications: the kind of program, not one program.
const QSet<QString>& genericDesktopNames() {
    static const QSet<QString> names{
        "terminal", "files", "text editor", "editor", "calculator", "software", "help", "web",
        "console", "viewer", "player", "browser", "mail", "music", "videos", "photos",
        "document viewer", "image viewer", "system monitor", "disks", "fonts", "characters",
        "sound", "screenshot", "camera", "maps", "weather", "clocks", "contacts", "calendar",
        "notes", "games", "python", "python3", "java", "bash", "env"};
    return names;
}

} // namespace

bool isUsableDesktopName(QStringView name) {
    return isUsableName(name) && !genericDesktopNames().contains(name.toString());
}

bool xdgNameMatches(QStringView fileName, QStringView name) {
    if (!isUsableDesktopName(name) || !fileName.startsWith(name))
        return false;
    if (fileName.size() == name.size())
        return true;
    const QStringView rest = fileName.sliced(name.size());
    if (rest.front() == u'.' && xdgSuffixes().contains(rest.sliced(1).toString()))
        return true;
    return gluedSuffixes().contains(rest.toString());
}

} // namespace Matcher::Folded
