#include "catalogue/scan_location.h"
#include "cli/command_arguments.h"
#include "cli/commands.h"
#include "cli/text_field.h"

#include <QJsonArray>
#include <QJsonObject>

int locationsCommand(const CliContext& context, const QStringList& arguments) {
    if (!commandArguments(context, arguments, {}, Positionals::none,
                          QStringLiteral("locations takes no arguments")))
        return CliContext::errorStatus;
    const QList<ScanLocation> locations = scanLocations(
        context.places.layout, context.places.home, context.places.root, context.places.xdg);
    if (context.json) {
        QJsonArray array;
        for (const ScanLocation& location : locations)
            array.append(QJsonObject{{"path", location.url.path()}, {"nested", location.nested}});
        context.printJson(array);
        return 0;
    }
    for (const ScanLocation& location : locations)
        context.out << escapedField(location.url.path()) << '\t'
                    << (location.nested ? "nested" : "direct") << '\n';
    return 0;
}
