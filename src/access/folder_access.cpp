/*
 * Names each Folder as text and finds the real user's Home once per process.
 */
#include "access/folder_access.h"

#include "platform/user_database.h"

#include <QDir>

namespace FolderAccess {

QString rawValue(Folder folder) {
    switch (folder) {
    case Folder::home:
        return QStringLiteral("home");
    case Folder::applications:
        return QStringLiteral("applications");
    }
    Q_UNREACHABLE();
}

const FileUrl& realHome() {
    static const FileUrl home = [] {
        // A missing record and an empty one both become an empty string, so either falls back to
        // QDir::homePath().
        const QString recorded = Platform::homeOfRealUser().value_or(QString());
        return FileUrl(recorded.isEmpty() ? QDir::homePath() : recorded).standardised();
    }();
    return home;
}

} // namespace FolderAccess
