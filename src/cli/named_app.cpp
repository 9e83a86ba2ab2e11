/*
 * Resolves the words naming an application through the catalogue's lookup, turning a message from
 * it into an unresolved error for the command line.
 */
#include "cli/named_app.h"

#include "catalogue/app_lookup.h"
#include "platform/own_bundle.h"

#include <QDir>

CliResult<AppInfo> namedApp(const QString& words, const QList<AppInfo>& listed) {
    auto found =
        lookUpApp(words, listed, Platform::ownBundleIdentifier(), FilePath(QDir::currentPath()));
    if (const QString* message = std::get_if<QString>(&found))
        return CliError::unresolved(*message);
    return std::get<AppInfo>(std::move(found));
}
