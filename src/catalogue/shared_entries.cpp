/*
 * Keeps a fixed table of files and folders that belong to no single application and answers
 * whether a path falls under one of them. SharedEntries::of turns the table into full paths for
 * one set of XDG folders, and covering then tests a path against that list through
 * SharedEntry::covers. The tests compare text only and do not touch the disk, so a path must be
 * standardised before it is handed in.
 */
#include "catalogue/shared_entries.h"

namespace {

// The folder a row is relative to. It is resolved only when the list is built, because the XDG
// folders can lie elsewhere than their usual places below the Home.
enum class Base { home, config, cache, data, state };

// Holds plain pointers to string literals, so the whole table can be constexpr and no QString is
// made before SharedEntries::of runs.
struct Row {
    Base base;
    const char16_t* relative; // a trailing "*" makes it a prefix
    const char16_t* reason;
};

// Grown from what real applications were measured to leave: each of these appeared beside
// several applications' own folders.
// clang-format off
constexpr Row rows[] = {
    {Base::config, u"dconf",              u"the settings database of every GNOME application"},
    {Base::config, u"gtk-2.0",            u"settings of every GTK 2 application"},
    {Base::config, u"gtk-3.0",            u"settings and bookmarks of every GTK 3 application"},
    {Base::config, u"gtk-4.0",            u"settings of every GTK 4 application"},
    {Base::home,   u".gtkrc-2.0",         u"settings of every GTK 2 application"},
    {Base::config, u"kdeglobals",         u"settings of every KDE application"},
    {Base::config, u"kdedefaults",        u"the defaults of every KDE application"},
    {Base::config, u"QtProject.conf",     u"settings of every Qt application's file dialogs"},
    {Base::config, u"Trolltech.conf",     u"settings of every Qt application"},
    {Base::config, u"mimeapps.list",      u"the default application of every file type"},
    {Base::data,   u"mimeapps.list",      u"the default application of every file type"},
    {Base::config, u"user-dirs.dirs",     u"where the user's folders are"},
    {Base::config, u"user-dirs.locale",   u"the language of the user's folders"},
    {Base::config, u"pulse",              u"the sound server's settings"},
    {Base::config, u"fontconfig",         u"the user's font settings"},
    {Base::config, u"ibus",               u"the input method's settings"},
    {Base::config, u"enchant",            u"the spelling dictionaries of every application"},
    {Base::config, u"menus",              u"the desktop's menus"},
    {Base::cache,  u"fontconfig",         u"the font cache of every application"},
    {Base::cache,  u"mesa_shader_cache",  u"the graphics driver's shader cache"},
    {Base::cache,  u"mesa_shader_cache_db", u"the graphics driver's shader cache"},
    {Base::cache,  u"radv_builtin_shaders64", u"the graphics driver's shader cache"},
    {Base::cache,  u"nvidia",             u"the graphics driver's shader cache"},
    {Base::cache,  u"thumbnails",         u"the thumbnails every file manager and viewer shares"},
    {Base::cache,  u"icon-cache.kcache",  u"the icon cache of every KDE application"},
    {Base::cache,  u"ksycoca*",           u"the service cache of every KDE application"},
    {Base::cache,  u"event-sound-cache.tdb.*", u"the sound theme cache"},
    {Base::cache,  u"gstreamer-1.0",      u"the media framework's plugin registry"},
    {Base::cache,  u"babl",               u"the colour library's cache"},
    {Base::cache,  u"gegl-0.4",           u"the image library's cache"},
    {Base::cache,  u"sessions",           u"the desktop's saved sessions"},
    {Base::cache,  u"openbox",            u"the window manager's own files"},
    {Base::cache,  u"ibus",               u"the input method's cache"},
    {Base::data,   u"recently-used.xbel", u"the recent files of every application"},
    {Base::data,   u"gvfs-metadata",      u"file metadata of every GTK application"},
    {Base::data,   u"Trash",              u"the Trash"},
    {Base::data,   u"mime",               u"every application's file types"},
    {Base::data,   u"fonts",              u"the user's fonts"},
    {Base::data,   u"themes",             u"the user's themes"},
    {Base::data,   u"sounds",             u"the user's sounds"},
    {Base::data,   u"keyrings",           u"the user's passwords"},
    {Base::data,   u"flatpak",            u"every Flatpak application of the user"},
    {Base::data,   u"xorg",               u"the display server's logs"},
    {Base::state,  u"wireplumber",        u"the sound server's state"},
    {Base::home,   u".dbus",              u"the message bus's files"},
    {Base::home,   u".gnupg",             u"the user's keys"},
    {Base::home,   u".ssh",               u"the user's keys"},
    {Base::home,   u".pki",               u"the user's certificates"},
    {Base::home,   u".icons",             u"the user's icon themes"},
    {Base::home,   u".themes",            u"the user's themes"},
    {Base::home,   u".fonts",             u"the user's fonts"},
    {Base::home,   u".Xauthority",        u"the display's access key"},
    {Base::home,   u".ICEauthority",      u"the session's access key"},
    {Base::home,   u".xsession-errors",   u"the desktop session's log"},
    {Base::home,   u".profile",           u"the user's login settings"},
    {Base::home,   u".bashrc",            u"the user's shell settings"},
    {Base::home,   u".bash_history",      u"the user's shell history"},
    {Base::home,   u".bash_logout",       u"the user's shell settings"},
    {Base::home,   u".local/share/Trash", u"the Trash"},
    {Base::home,   u"Desktop",            u"the user's own files"},
    {Base::home,   u"Documents",          u"the user's own files"},
    {Base::home,   u"Downloads",          u"the user's own files"},
    {Base::home,   u"Music",              u"the user's own files"},
    {Base::home,   u"Pictures",           u"the user's own files"},
    {Base::home,   u"Public",             u"the user's own files"},
    {Base::home,   u"Templates",          u"the user's own files"},
    {Base::home,   u"Videos",             u"the user's own files"},
};
// clang-format on

const FilePath& folderOf(Base base, const XdgDirectories& xdg) {
    // Returns a reference into `xdg`, so the result must not outlive that object. A new Base value
    // needs a case here, as there is no default.
    switch (base) {
    case Base::home: return xdg.home;
    case Base::config: return xdg.configHome;
    case Base::cache: return xdg.cacheHome;
    case Base::data: return xdg.dataHome;
    case Base::state: return xdg.stateHome;
    }
    Q_UNREACHABLE();
}

} // namespace

// True for the entry itself and for what lies below it, but not for a folder above it: with
// "dconf" in the list, ".config/dconf/user" is covered and ".config" is not. A caller about to
// remove a whole folder cannot learn from this that a shared entry lies inside. Comparison is
// case-sensitive.
bool SharedEntry::covers(const FilePath& standardised) const {
    const QString& candidate = standardised.path();
    if (isPrefix) {
        // For the row "ksycoca*" the stored path ends in "ksycoca", so the folder is the cache
        // folder and the last component is the prefix to look for.
        const QString folder = path.deletingLastComponent().path();
        if (!candidate.startsWith(folder + u'/'))
            return false;
        // The +1 steps over the slash that the test above has made sure of.
        const QString below = candidate.mid(folder.size() + 1);
        // Only the first name below the folder is compared. "ksycoca5_de/x" is covered through
        // "ksycoca5_de", and so is plain "ksycoca", but "old/ksycoca5" is not, since its first
        // name is "old".
        return below.section(u'/', 0, 0).startsWith(path.lastComponent());
    }
    // The slash stops a longer name from matching: "pulse" covers "pulse/cookie" but not
    // "pulseeffects".
    return candidate == path.path() || candidate.startsWith(path.path() + u'/');
}

namespace SharedEntries {

// Keeps the table's order and does not merge equal paths. The Trash has a row below the data
// folder and another at ".local/share/Trash" below the Home, so the usual place stays covered when
// the data folder is moved; when it is not moved, both rows give the same path.
QList<SharedEntry> of(const XdgDirectories& xdg) {
    QList<SharedEntry> entries;
    for (const Row& row : rows) {
        QString relative = QString::fromUtf16(row.relative);
        // The star is only a marker and must be cut off before the path is built, or covers would
        // look for it literally. Just one character goes: "event-sound-cache.tdb.*" keeps its
        // final dot as part of the prefix.
        const bool isPrefix = relative.endsWith(u'*');
        if (isPrefix)
            relative.chop(1);
        entries.append({folderOf(row.base, xdg).appending(relative), isPrefix,
                        QString::fromUtf16(row.reason)});
    }
    return entries;
}

// The first covering entry in list order wins, so its reason is the one given where several apply.
// The result is a copy and stays valid after the list is gone.
std::optional<SharedEntry> covering(const QList<SharedEntry>& entries,
                                    const FilePath& standardised) {
    for (const SharedEntry& entry : entries) {
        if (entry.covers(standardised))
            return entry;
    }
    return std::nullopt;
}

} // namespace SharedEntries
