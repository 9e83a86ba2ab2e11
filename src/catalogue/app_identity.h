#pragma once

#include "base/optional_hash.h"

#include <QList>
#include <QString>

#include <optional>

// The lowercase identifiers and names by which an application's leftovers are recognised.
// Everything but `displayName` and `bundlePath` is lowercase.
struct AppIdentity {
    QString displayName;
    std::optional<QString> bundleID;
    QList<QString> helperBundleIDs;
    QList<QString> names;
    std::optional<QString> executableName;
    QString bundlePath;

    friend bool operator==(const AppIdentity&, const AppIdentity&) = default;
};

size_t qHash(const AppIdentity& identity, size_t seed = 0);
