/*
 * Turns application, leftover and removal records into the JSON objects the commands print. Each
 * overload builds its object key by key, so the key names are what scripts depend on and renaming
 * one changes the output for them. Enumerations go out through rawValue and lists as string
 * arrays, while an absent optional becomes an explicit null, so a key stays present whatever the
 * record holds. The preview form of a leftover is built on top of the plain one.
 */
#include "cli/json_records.h"

#include <QJsonArray>

namespace {

// Null keeps a missing value apart from one that is present but empty.
QJsonValue optionalString(const std::optional<QString>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue optionalPath(const std::optional<FilePath>& url) {
    return url ? QJsonValue(url->path()) : QJsonValue(QJsonValue::Null);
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
        {"kind", rawValue(app.kind)},
        {"desktopFile", app.desktopFile ? QJsonValue(app.desktopFile->path())
                                        : QJsonValue(QJsonValue::Null)},
        {"packageName", optionalString(app.packageName)},
        {"installation", optionalString(app.installation)},
    };
}

QJsonObject toJson(const AppIdentity& identity) {
    return {
        {"bundleID", optionalString(identity.bundleID)},
        {"helperBundleIDs", QJsonArray::fromStringList(identity.helperBundleIDs)},
        {"names", QJsonArray::fromStringList(identity.names)},
        {"executableName", optionalString(identity.executableName)},
        {"bundlePath", identity.bundlePath},
    };
}

QJsonObject toJson(const Leftover& leftover, Layout layout, bool hasSize) {
    return {
        {"path", leftover.url.path()},
        {"category", rawValue(leftover.category)},
        {"match", rawValue(leftover.match)},
        {"size", hasSize ? QJsonValue(leftover.size) : QJsonValue(QJsonValue::Null)},
        {"sharedWith", QJsonArray::fromStringList(leftover.sharedWith)},
        {"isSystemLocation", leftover.isSystemLocation},
        {"isRecommended", leftover.isRecommended()},
        {"explanation", leftover.explanation(layout)},
    };
}

// hasSize is left at its default of true, so the item's size must have been measured before it
// gets here; an unmeasured one would go out as a number, not null.
QJsonObject toJson(const Leftover& leftover, Layout layout, const RemovalPreview& preview) {
    QJsonObject object = toJson(leftover, layout);
    object.insert(QStringLiteral("verdict"), title(preview.kind));
    object.insert(QStringLiteral("reason"),
                  preview.reason.isEmpty() ? QJsonValue(QJsonValue::Null) : preview.reason);
    return object;
}

// The outcome decides the reason: a removed item gets null even if it carries text. trashPath does
// not depend on the outcome and is null just when the item has none.
QJsonObject toJson(const RemovalReport::Item& item) {
    return {
        {"path", item.url.path()},
        {"size", item.size},
        {"category", rawValue(item.category)},
        {"outcome", rawValue(item.outcome)},
        {"reason", item.isRemoved() ? QJsonValue(QJsonValue::Null) : QJsonValue(item.reason)},
        {"trashPath", optionalPath(item.trashPath)},
    };
}

// Here the text itself decides, unlike in the item form: a reason that is not empty is written
// whatever the outcome was.
QJsonObject toJson(const InstallerStep& step) {
    return {{"kind", rawValue(step.kind)},
            {"name", step.name},
            {"outcome", rawValue(step.outcome)},
            {"reason", step.reason.isEmpty() ? QJsonValue() : QJsonValue(step.reason)}};
}

QJsonObject installerPlanJson(const InstallerPlan& plan) {
    // A default-constructed QJsonValue is null, so this gives the same result as optionalString.
    const auto orNull = [](const std::optional<QString>& text) {
        return text ? QJsonValue(*text) : QJsonValue();
    };
    return {{"kind", rawValue(plan.kind)},
            {"name", plan.name},
            {"dependents", QJsonArray::fromStringList(plan.dependents)},
            {"problem", orNull(plan.problem)},
            {"skipped", orNull(plan.skipReason)}};
}
