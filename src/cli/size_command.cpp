#include "cli/commands.h"
#include "cli/option_parser.h"
#include "scan/disk_size.h"

#include <QJsonArray>
#include <QJsonObject>

int sizeCommand(const CliContext& context, const QStringList& arguments) {
    const auto parsed = parseOptions(arguments, {});
    if (const QString* message = std::get_if<QString>(&parsed))
        return context.usageError(*message);
    const QStringList paths = std::get<ParsedOptions>(parsed).positionals;
    if (paths.isEmpty())
        return context.usageError(QStringLiteral("size needs at least one path"));

    QList<FileUrl> urls;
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
