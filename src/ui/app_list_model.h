#pragma once

#include "catalogue/app_info.h"
#include "scan/orphan_groups.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>

// The sidebar's rows: one per application, in the order given, then, under the heading
// "Removed Applications", one per group of what an application no longer installed left.
class AppListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        secondaryTextRole = Qt::UserRole + 1, // the bundle identifier, or a note of its absence
        pathRole,                             // the bundle's path, which is also its id
        iconPathRole, // what the icon is read from: the desktop entry, else the bundle
        sizeTextRole, // the bundle and recommended leftovers, empty until they are sized
        isHeadingRole, // true for the heading of the removed applications, which is no row to select
    };

    using QAbstractListModel::QAbstractListModel;

    void setApps(const QList<AppInfo>& apps);
    // Repaints the rows in place: sizes arriving must not reset the list under the user.
    void setSizes(const QHash<QString, qint64>& sizes);
    void setRemovedApps(const QList<OrphanGroup>& groups);
    const QList<AppInfo>& apps() const { return m_apps; }
    // The row of the application with this id, or -1.
    int rowOf(const QString& id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    int headingRow() const { return m_removedApps.isEmpty() ? -1 : int(m_apps.size()); }
    QVariant appData(const AppInfo& app, int role) const;
    QVariant removedAppData(const OrphanGroup& group, int role) const;

    QList<AppInfo> m_apps;
    QHash<QString, qint64> m_sizes;
    QList<OrphanGroup> m_removedApps;
};
