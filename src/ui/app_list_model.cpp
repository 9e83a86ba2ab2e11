#include "ui/app_list_model.h"

#include "base/byte_count.h"
#include "model/removed_apps.h"
#include "model/view_texts.h"

void AppListModel::setApps(const QList<AppInfo>& apps) {
    if (apps == m_apps)
        return;
    beginResetModel();
    m_apps = apps;
    endResetModel();
}

void AppListModel::setSizes(const QHash<QString, qint64>& sizes) {
    if (sizes == m_sizes)
        return;
    m_sizes = sizes;
    if (!m_apps.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_apps.size()) - 1), {sizeTextRole});
}

void AppListModel::setRemovedApps(const QList<OrphanGroup>& groups) {
    if (groups == m_removedApps)
        return;
    beginResetModel();
    m_removedApps = groups;
    endResetModel();
}

int AppListModel::rowOf(const QString& id) const {
    for (int row = 0; row < m_apps.size(); ++row) {
        if (m_apps[row].id() == id)
            return row;
    }
    for (int group = 0; group < m_removedApps.size(); ++group) {
        if (removedAppID(m_removedApps[group]) == id)
            return headingRow() + 1 + group;
    }
    return -1;
}

int AppListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return int(m_apps.size()) + (m_removedApps.isEmpty() ? 0 : 1 + int(m_removedApps.size()));
}

Qt::ItemFlags AppListModel::flags(const QModelIndex& index) const {
    if (index.isValid() && index.row() == headingRow())
        return Qt::ItemIsEnabled;
    return QAbstractListModel::flags(index);
}

QVariant AppListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (index.row() < m_apps.size())
        return appData(m_apps[index.row()], role);
    if (index.row() == headingRow()) {
        if (role == isHeadingRole)
            return true;
        return role == Qt::DisplayRole || role == Qt::AccessibleTextRole
                   ? QStringLiteral("Removed Applications")
                   : QVariant();
    }
    return removedAppData(m_removedApps[index.row() - headingRow() - 1], role);
}

// A gone application's second line is the identifier its leftovers carry; its size is what
// they occupy, though none is checked.
QVariant AppListModel::removedAppData(const OrphanGroup& group, int role) const {
    switch (role) {
    case Qt::DisplayRole:
        return group.name;
    case Qt::AccessibleTextRole:
        return group.name + QStringLiteral(", removed application, ") +
               ByteCount::text(group.size());
    case sizeTextRole:
        return ByteCount::text(group.size());
    case pathRole:
        return removedAppID(group);
    case iconPathRole:
        return group.items.isEmpty() ? QString() : group.items.first().url.path();
    case secondaryTextRole:
        return group.identifier.value_or(QString::number(group.items.size()) +
                                         QStringLiteral(" items"));
    default:
        return {};
    }
}

QVariant AppListModel::appData(const AppInfo& app, int role) const {
    switch (role) {
    case Qt::DisplayRole:
        return app.name;
    case Qt::AccessibleTextRole: {
        const auto size = m_sizes.constFind(app.id());
        return size == m_sizes.cend() ? app.name
                                      : app.name + QStringLiteral(", ") + ByteCount::text(*size);
    }
    case sizeTextRole: {
        const auto size = m_sizes.constFind(app.id());
        return size == m_sizes.cend() ? QString() : ByteCount::text(*size);
    }
    case pathRole:
        return app.id();
    case iconPathRole:
        return app.desktopFile.value_or(app.url).path();
    case secondaryTextRole:
        return ViewTexts::installedBy(app);
    default:
        return {};
    }
}
