/*
 * Builds the macOS search table from two Library folders, one below the Home and one below the
 * root. Each row joins a folder to its category and to the flags that say how entries found there
 * may be matched. User rows carry a false system flag and come first; the rows below the root
 * carry a true one.
 */
#include "catalogue/scan_location.h"

// Rows are filled by position: url, category, allowsNameMatch, crashReports, launchPlists, nested,
// isSystem. Five of these are plain bools, so reordering those fields in ScanLocation would still
// compile and quietly change the meaning of every row. The last two fields are left out and keep
// their defaults, EntryRule::any and NameForms::bundle.
QList<ScanLocation> scanLocations(const FilePath& home, const FilePath& root) {
    using enum LeftoverCategory;
    // With the Home "/Users/me", the Caches row becomes "/Users/me/Library/Caches".
    const FilePath user = home.appending(QStringLiteral("Library"));
    // The receipts row does not start from here but from the root itself, as its folder lies
    // outside Library.
    const FilePath system = root.appending(QStringLiteral("Library"));
    // Captures nothing and takes the library as an argument, so one helper serves both user and
    // system rows.
    const auto in = [](const FilePath& library, const char16_t* relative) {
        return library.appending(QString::fromUtf16(relative));
    };
    // clang-format off
    //       url                                              category     name   crash  launch nested system
    return {
        {in(user, u"Application Support"),                   appSupport,  true,  false, false, true,  false},
        {in(user, u"Application Support/CrashReporter"),     logs,        false, true,  false, false, false},
        {in(user, u"Caches"),                                caches,      true,  false, false, true,  false},
        {in(user, u"Preferences"),                           preferences, true,  false, false, false, false},
        {in(user, u"Preferences/ByHost"),                    preferences, false, false, false, false, false},
        {in(user, u"Containers"),                            containers,  false, false, false, false, false},
        {in(user, u"Group Containers"),                      containers,  false, false, false, false, false},
        {in(user, u"Application Scripts"),                   containers,  false, false, false, false, false},
        {in(user, u"Saved Application State"),               savedState,  false, false, false, false, false},
        {in(user, u"HTTPStorages"),                          webData,     false, false, false, false, false},
        {in(user, u"WebKit"),                                webData,     true,  false, false, false, false},
        {in(user, u"Cookies"),                               webData,     false, false, false, false, false},
        {in(user, u"Logs"),                                  logs,        true,  false, false, false, false},
        {in(user, u"Logs/DiagnosticReports"),                logs,        false, true,  false, false, false},
        {in(user, u"LaunchAgents"),                          launchItems, false, false, true,  false, false},
        {in(system, u"Application Support"),                 appSupport,  true,  false, false, true,  true},
        {in(system, u"Caches"),                              caches,      true,  false, false, false, true},
        {in(system, u"Preferences"),                         preferences, false, false, false, false, true},
        {in(system, u"Logs"),                                logs,        true,  false, false, false, true},
        {in(system, u"Logs/DiagnosticReports"),              logs,        false, true,  false, false, true},
        {in(system, u"LaunchAgents"),                        launchItems, false, false, true,  false, true},
        {in(system, u"LaunchDaemons"),                       launchItems, false, false, true,  false, true},
        {in(system, u"PrivilegedHelperTools"),               launchItems, false, false, false, false, true},
        {in(root, u"private/var/db/receipts"),       receipts,    false, false, false, false, true},
    };
    // clang-format on
}
