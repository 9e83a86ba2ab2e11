#include "ui/app_list_model.h"

#include "model/view_texts.h"

void AppListModel::setApps(const QList<AppInfo>& apps) {
    if (apps == m_apps)
        return;
    beginResetModel();
    m_apps = apps;
    endResetModel();
}

int AppListModel::rowOf(const QString& id) const {
    for (int row = 0; row < m_apps.size(); ++row) {
        if (m_apps[row].id() == id)
            return row;
    }
    return -1;
}

int AppListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_apps.size());
}

QVariant AppListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const AppInfo& app = m_apps[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return app.name;
    case Qt::AccessibleTextRole:
        return app.name;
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
