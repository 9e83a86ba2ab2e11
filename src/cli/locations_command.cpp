/*
 * Lists the places a scan looks in, worked out from the layout and the home, root and XDG places
 * of the context, as a JSON array or as one tab-separated line per place.
 */
#include "catalogue/scan_location.h"
#include "cli/commands.h"
#include "cli/text_field.h"

#include <QJsonArray>
#include <QJsonObject>

CommandResult runCommand(const CliContext& context, const LocationsRequest&) {
    const QList<ScanLocation> locations = scanLocations(context.places.layout, context.places.home,
                                                        context.places.root, context.places.xdg);
    if (context.json) {
        QJsonArray array;
        for (const ScanLocation& location : locations)
            array.append(QJsonObject{{"path", location.url.path()}, {"nested", location.nested}});
        context.printJson(array);
        return Outcome::done;
    }
    // Only the plain form passes the path through escapedField; in JSON the path goes in raw, as
    // the JSON writer does its own quoting.
    for (const ScanLocation& location : locations)
        context.out << escapedField(location.url.path()) << '\t'
                    << (location.nested ? "nested" : "direct") << '\n';
    return Outcome::done;
}
