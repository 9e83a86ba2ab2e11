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
    // which runs Ornivex's own helper, installed next to the running executable.
    QString pkexec = QStringLiteral("/usr/bin/pkexec");
    QString adminHelper = siblingOfExecutable(QStringLiteral("ornivex-admin-helper"));
    // What removes applications that are not bundles; a tool that is not there makes the
    // removal fail and say so.
    QString flatpak = QStringLiteral("/usr/bin/flatpak");
    QString snap = QStringLiteral("/usr/bin/snap");

    // `name` in the folder of the running executable, as the system knows it (never $PATH,
    // never the current folder).
    static QString siblingOfExecutable(const QString& name);

    friend bool operator==(const SystemTools&, const SystemTools&) = default;
};
