#include "catalogue/scan_location.h"

#include <array>

namespace {

// The sizes of the icon theme that integration tools install into; a size outside the list
// is left alone rather than searched below a folder the table does not name.
constexpr std::array iconSizes{u"16x16",   u"22x22",   u"24x24",   u"32x32",   u"48x48",
                               u"64x64",   u"96x96",   u"128x128", u"256x256", u"512x512",
                               u"scalable"};

// The folders where web browsers look for the programs an extension may talk to.
constexpr std::array nativeMessagingFolders{
    u"google-chrome/NativeMessagingHosts",       u"chromium/NativeMessagingHosts",
    u"BraveSoftware/Brave-Browser/NativeMessagingHosts", u"microsoft-edge/NativeMessagingHosts",
    u"vivaldi/NativeMessagingHosts",
};

ScanLocation row(FilePath url, LeftoverCategory category, EntryRule entries, bool names,
                 bool nested, bool system) {
    ScanLocation location;
    location.url = std::move(url);
    location.category = category;
    location.allowsNameMatch = names;
    location.nested = nested;
    location.isSystem = system;
    location.entries = entries;
    location.nameForms = NameForms::xdg;
    return location;
}

} // namespace

QList<ScanLocation> xdgScanLocations(const XdgDirectories& xdg) {
    using enum LeftoverCategory;
    using enum EntryRule;
    const auto in = [](const FilePath& folder, const char16_t* relative) {
        return folder.appending(QString::fromUtf16(relative));
    };
    const FilePath iconFolder = in(xdg.dataHome, u"icons");
    // The folders of one kind of entry come before the broad ones that hold them, so that a
    // desktop entry is judged by what it runs, not only by its name.
    QList<ScanLocation> rows{
        row(in(xdg.configHome, u"autostart"), launchItems, desktopEntries, true, false, false),
        row(in(xdg.dataHome, u"applications"), launchItems, desktopEntries, true, false, false),
        row(in(xdg.configHome, u"systemd/user"), launchItems, userUnits, true, false, false),
        row(iconFolder, appSupport, EntryRule::icons, true, false, false),
    };
    for (const char16_t* size : iconSizes)
        rows.append(row(iconFolder.appending(QStringLiteral("hicolor/") + QString::fromUtf16(size) +
                                        QStringLiteral("/apps")),
                        appSupport, EntryRule::icons, true, false, false));
    for (const char16_t* folder : nativeMessagingFolders)
        rows.append(row(in(xdg.configHome, folder), webData, nativeHosts, true, false, false));
    rows.append(row(in(xdg.home, u".mozilla/native-messaging-hosts"), webData, nativeHosts, true,
                    false, false));
    rows.append({
        row(xdg.configHome, preferences, any, true, true, false),
        row(xdg.dataHome, appSupport, any, true, true, false),
        row(xdg.stateHome, savedState, any, true, true, false),
        row(xdg.cacheHome, caches, any, true, true, false),
        row(in(xdg.home, u".var/app"), containers, exactIdentifier, false, false, false),
        row(in(xdg.home, u"snap"), containers, exactIdentifier, false, false, false),
        row(xdg.home, appSupport, dotEntries, true, false, false),
        row(FilePath(xdg.root.path() + QStringLiteral("/opt")).standardised(), appSupport, any,
            true, true, true),
        row(FilePath(xdg.root.path() + QStringLiteral("/usr/local/share/applications"))
                .standardised(),
            launchItems, desktopEntries, true, false, true),
    });
    return rows;
}

QList<ScanLocation> scanLocations(Layout layout, const FilePath& home, const FilePath& root,
                                  const XdgDirectories& xdg) {
    return layout == Layout::linux ? xdgScanLocations(xdg) : scanLocations(home, root);
}
