#pragma once

#include "catalogue/app_info.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>

// The sidebar's rows: one per application, in the order given.
class AppListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        secondaryTextRole = Qt::UserRole + 1, // the bundle identifier, or a note of its absence
        pathRole,                             // the bundle's path, which is also its id
        iconPathRole, // what the icon is read from: the desktop entry, else the bundle
        sizeTextRole, // the bundle and recommended leftovers, empty until they are sized
    };

    using QAbstractListModel::QAbstractListModel;

    void setApps(const QList<AppInfo>& apps);
    // Repaints the rows in place: sizes arriving must not reset the list under the user.
    void setSizes(const QHash<QString, qint64>& sizes);
    const QList<AppInfo>& apps() const { return m_apps; }
    // The row of the application with this id, or -1.
    int rowOf(const QString& id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<AppInfo> m_apps;
    QHash<QString, qint64> m_sizes;
};
