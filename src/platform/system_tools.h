#pragma once

#include <QString>

// The system tools Ornivex runs, at their fixed locations. A default-constructed value holds
// the real paths; only tests build another one, so that no environment variable or search
// path can ever decide which program receives administrator rights.
struct SystemTools {
    QString launchctl = QStringLiteral("/bin/launchctl");
    QString osascript = QStringLiteral("/usr/bin/osascript");
    QString tccutil = QStringLiteral("/usr/bin/tccutil");
    // Without a scripting tool, a Linux build asks for administrator rights through polkit.
    QString pkexec = QStringLiteral("/usr/bin/pkexec");
    QString shell = QStringLiteral("/bin/sh");

    friend bool operator==(const SystemTools&, const SystemTools&) = default;
};
