/*
 * Points XDG_DATA_HOME at a temporary folder on the first call; later calls return the same Trash
 * path.
 */
#include "trash_sandbox.h"

#include <QTemporaryDir>

QString sandboxTrash() {
    static const QString trash = [] {
        static QTemporaryDir dataHome;
        if (!dataHome.isValid())
            qFatal("cannot create a folder for the Trash");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
        return dataHome.path() + QStringLiteral("/Trash");
    }();
    return trash;
}
