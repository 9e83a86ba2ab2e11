#pragma once

#include <QString>

// The system tools Ornivex runs, at their fixed locations. A default-constructed value holds
// the real paths; only tests build another one, so that no environment variable or search
// path can ever decide which program receives administrator rights.
struct SystemTools {
    QString launchctl = QStringLiteral("/bin/launchctl");
    QString osascript = QStringLiteral("/usr/bin/osascript");
    QString tccutil = QStringLiteral("/usr/bin/tccutil");
    // Written into the macOS administrator script.
    QString rm = QStringLiteral("/bin/rm");
    QString mv = QStringLiteral("/bin/mv");
    // Without a scripting tool, a Linux build asks for administrator rights through polkit,
    // which runs Ornivex's own helper where the installation put it (in libexec, root's alone,
    // named by its polkit action). Never a file beside the running program: in a build tree
    // that folder is the user's, and so would be the choice of what runs as root.
    QString pkexec = QStringLiteral("/usr/bin/pkexec");
    QString administratorHelper = installedAdministratorHelper();
    // What removes applications that are not bundles; a tool that is not there makes the
    // removal fail and say so.
    QString flatpak = QStringLiteral("/usr/bin/flatpak");
    QString snap = QStringLiteral("/usr/bin/snap");

    static QString installedAdministratorHelper();

    friend bool operator==(const SystemTools&, const SystemTools&) = default;
};
