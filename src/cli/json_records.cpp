#include "cli/json_records.h"

#include <QJsonArray>

namespace {

QJsonValue optionalString(const std::optional<QString>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

} // namespace

QJsonObject toJson(const AppInfo& app) {
    return {
        {"name", app.name},
        {"path", app.url.path()},
        {"bundleID", optionalString(app.bundleID)},
        {"version", optionalString(app.version)},
        {"executableName", optionalString(app.executableName)},
        {"allNames", QJsonArray::fromStringList(app.allNames)},
        {"isProtected", app.isProtected},
    };
}
