/*
 * Serves a flat list of applications to the sidebar from two stores: the rows, and a table of
 * sizes keyed by application id. The two are set independently, so a size may be absent for a row,
 * and data() joins them at each request.
 */
#include "ui/app_list_model.h"

#include "base/byte_count.h"
#include "model/view_texts.h"

void AppListModel::setApps(const QList<AppInfo>& apps) {
    // An unchanged list causes no reset, which would cost the view its selection and scroll
    // position.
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
    // With no rows, the last index would be row -1, so nothing is emitted.
    if (!m_apps.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_apps.size()) - 1), {sizeTextRole});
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
    case Qt::AccessibleTextRole: {
        const auto size = m_sizes.constFind(app.id());
        return size == m_sizes.cend() ? app.name
                                      : app.name + QStringLiteral(", ") + ByteCount::text(*size);
    }
    case sizeTextRole: {
        const auto size = m_sizes.constFind(app.id());
        // An application not sized yet gives an empty string, which the row delegate takes as no
        // size to draw.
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
