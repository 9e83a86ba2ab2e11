/*
 * Lists the applications found in the context's places, as one JSON array or as one line each with
 * name, bundle identifier and path between tabs.
 */
#include "catalogue/app_info.h"
#include "cli/commands.h"
#include "cli/json_records.h"
#include "cli/text_field.h"
#include "model/load_app_list.h"
#include "platform/own_bundle.h"

#include <QJsonArray>

CommandResult runCommand(const CliContext& context, const AppsRequest&) {
    const QList<AppInfo> apps = loadAppList(context.places, {}, Platform::ownBundleIdentifier());
    if (context.json) {
        QJsonArray array;
        for (const AppInfo& app : apps)
            array.append(toJson(app));
        context.printJson(array);
        return Outcome::done;
    }
    // An application without an identifier still gets its second field, so the path stays the
    // third.
    for (const AppInfo& app : apps)
        context.out << escapedField(app.name) << '\t'
                    << escapedField(app.bundleID.value_or(QString())) << '\t'
                    << escapedField(app.url.path()) << '\n';
    return Outcome::done;
}
