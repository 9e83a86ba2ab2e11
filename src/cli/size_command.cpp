/*
 * Makes the requested paths absolute, measures them in one call, then prints a tab-separated line
 * or a JSON object for each path that exists, spelled as it was given.
 */
#include "cli/commands.h"
#include "cli/text_field.h"
#include "platform/file_system.h"
#include "scan/disk_size.h"

#include <QJsonArray>
#include <QJsonObject>

CommandResult runCommand(const CliContext& context, const SizeRequest& request) {
    const QStringList& paths = request.paths;

    QList<FilePath> urls;
    for (const QString& path : paths)
        urls.append(absolutePath(path));
    const QList<qint64> sizes = DiskSize::ofEach(urls);
    // Nothing at a path is no size of 0 bytes: it is told on standard error and fails.
    bool allFound = true;
    QJsonArray array;
    // One index serves paths, urls and sizes, so a missing path is skipped here rather than taken
    // out of one list, which would pair the later paths with the wrong sizes.
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (!FileSystem::itemExists(urls[i].path())) {
            allFound = false;
            printDiagnostic(context.err, escapedField(paths[i]) + QStringLiteral(": not found"));
            continue;
        }
        if (context.json)
            array.append(QJsonObject{{"path", paths[i]}, {"size", sizes[i]}});
        else
            context.out << sizes[i] << '\t' << escapedField(paths[i]) << '\n';
    }
    if (context.json)
        context.printJson(array);
    return outcomeOf(!allFound);
}
