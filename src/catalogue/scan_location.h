#pragma once

#include "base/file_path.h"
#include "base/layout.h"
#include "base/xdg_directories.h"
#include "catalogue/leftover_category.h"

#include <QList>

// Which of a folder's entries the search examines, and what besides their names tells that
// one belongs to an application.
enum class EntryRule {
    any,             // every entry, by its name
    dotEntries,      // only names beginning with ".", compared without the dot (the Home's own)
    exactIdentifier, // only an entry named exactly for the application's identifier
    desktopEntries,  // desktop entries named for the application, or running its program
    userUnits,       // service units named for the application, or starting its program
    icons,           // image files named for the application
    nativeHosts,     // browsers' host manifests named for the application, or naming its program
};

// How names may be followed: by the suffixes of macOS files ("foo.plist"), or by those of
// Linux configuration files ("foo.conf", "foorc").
enum class NameForms { bundle, xdg };

// One folder whose direct entries the leftover search examines, and the rules that apply
// to the names found there.
struct ScanLocation {
    FilePath url;
    LeftoverCategory category = LeftoverCategory::appSupport;
    bool allowsNameMatch = false;
    bool crashReports = false;
    bool launchPlists = false;
    bool nested = false;
    bool isSystem = false;
    EntryRule entries = EntryRule::any;
    NameForms nameForms = NameForms::bundle;

    friend bool operator==(const ScanLocation&, const ScanLocation&) = default;
};

// The 24 folders the leftover search examines, per-user rows first; built afresh on every call
// from the Home folder and root, which must be standardised already (as the places the
// program works in always are).
QList<ScanLocation> scanLocations(const FilePath& home, const FilePath& root);

// The folders of a Linux desktop: the user's XDG folders (nested for vendor folders), the
// Flatpak and snap data folders, the Home's own dot-entries, autostart entries, menu entries,
// service units, icons, browsers' native-messaging folders; then /opt and the machine's own
// menu entries. The folders of one kind of entry come first, so that an entry reached from
// two rows is judged by the narrower one.
QList<ScanLocation> xdgScanLocations(const XdgDirectories& xdg);

// The table of the layout: the macOS one from `home` and `root`, the Linux one from `xdg`.
QList<ScanLocation> scanLocations(Layout layout, const FilePath& home, const FilePath& root,
                                  const XdgDirectories& xdg);
