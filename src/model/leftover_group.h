#pragma once

#include "catalogue/leftover.h"

#include <QList>
#include <QString>

// The leftovers of one category, as the detail view shows them under one heading.
struct LeftoverGroup {
    LeftoverCategory category;
    QList<Leftover> items; // never empty, in the order of the scan result
    // The application the items belong to, when several are shown at once; else empty.
    QString appName = {};

    QString id() const {
        return appName.isEmpty() ? rawValue(category) : appName + u'/' + rawValue(category);
    }

    friend bool operator==(const LeftoverGroup&, const LeftoverGroup&) = default;
};

// One group per category that has items, in category order.
QList<LeftoverGroup> groupedByCategory(const QList<Leftover>& items);
