/*
 * Settles the real Home folder once per process, treating a missing and an empty user database
 * entry alike.
 */
#include "places/folder_access.h"

#include "platform/user_database.h"

#include <QDir>

namespace FolderAccess {

const FilePath& realHome() {
    static const FilePath home = [] {
        const QString recorded = Platform::homeOfRealUser().value_or(QString());
        return FilePath(recorded.isEmpty() ? QDir::homePath() : recorded);
    }();
    return home;
}

} // namespace FolderAccess
