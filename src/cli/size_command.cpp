#include "cli/command_arguments.h"
#include "cli/commands.h"
#include "scan/disk_size.h"

#include <QJsonArray>
#include <QJsonObject>

int sizeCommand(const CliContext& context, const QStringList& arguments) {
    const std::optional<ParsedOptions> options =
        commandArguments(context, arguments, {}, Positionals::atLeastOne,
                         QStringLiteral("size needs at least one path"));
    if (!options)
        return CliContext::errorStatus;
    const QStringList& paths = options->positionals;

    QList<FilePath> urls;
    for (const QString& path : paths)
        urls.append(absoluteUrl(path));
    const QList<qint64> sizes = DiskSize::ofEach(urls);
    QJsonArray array;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (context.json)
            array.append(QJsonObject{{"path", paths[i]}, {"size", sizes[i]}});
        else
            context.out << sizes[i] << '\t' << paths[i] << '\n';
    }
    if (context.json)
        context.printJson(array);
    return 0;
}
