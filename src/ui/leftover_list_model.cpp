/*
 * Flattens groups of leftovers into rows: an application heading where the name changes, a
 * category heading for each group, then its items. The rows built by setGroups are indices into
 * m_groups, so both must change within the same reset. Check marks live apart, as a set of ids.
 * Ticking an item goes through setData, which just emits checkRequested; the mark changes when
 * setChecked brings in a new set.
 */
#include "ui/leftover_list_model.h"

#include "base/byte_count.h"

LeftoverListModel::LeftoverListModel(DisplayPath displayPath, Layout layout, QObject* parent)
    : QAbstractListModel(parent), m_displayPath(std::move(displayPath)), m_layout(layout) {}

void LeftoverListModel::setGroups(const QList<LeftoverGroup>& groups) {
    // A reset makes views drop their selection and current item, so equal groups leave the model
    // alone.
    if (groups == m_groups)
        return;
    beginResetModel();
    m_groups = groups;
    m_rows.clear();
    for (qsizetype group = 0; group < m_groups.size(); ++group) {
        const QString& app = m_groups[group].appName;
        // Compares with the previous group only, so one application's groups must be adjacent or
        // its heading repeats. Groups named A, A and B with one item each give 8 rows: two
        // application headings, three category headings and three items.
        if (!app.isEmpty() && (group == 0 || m_groups[group - 1].appName != app))
            m_rows.append({group, appHeading});
        // An item of -1 marks the category heading, which appears even for a group without items.
        // appHeading has to be another negative number, since itemAt tells headings by the sign.
        m_rows.append({group, -1});
        for (qsizetype item = 0; item < m_groups[group].items.size(); ++item)
            m_rows.append({group, item});
    }
    endResetModel();
}

void LeftoverListModel::setChecked(const QSet<QString>& checkedIDs) {
    if (checkedIDs == m_checked)
        return;
    m_checked = checkedIDs;
    // With no rows the last index would be row -1, which is not a valid range to announce.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {Qt::CheckStateRole});
}

// Null for headings and for rows out of range. The pointer leads into m_groups and must not
// outlive the next setGroups.
const Leftover* LeftoverListModel::itemAt(int row) const {
    if (row < 0 || row >= m_rows.size() || m_rows[row].item < 0)
        return nullptr;
    return &m_groups[m_rows[row].group].items[m_rows[row].item];
}

int LeftoverListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LeftoverListModel::data(const QModelIndex& index, int role) const {
    // m_rows is indexed below without a further range check, so invalid indexes have to stop here.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Leftover* item = itemAt(index.row());
    // Answered before the row kinds part, so both kinds of heading report true.
    if (role == isHeadingRole)
        return item == nullptr;
    const Row& row = m_rows[index.row()];
    if (row.item == appHeading)
        return appHeadingData(m_groups[row.group], role);
    return item ? itemData(*item, role) : headingData(m_groups[row.group], role);
}

QVariant LeftoverListModel::appHeadingData(const LeftoverGroup& group, int role) const {
    if (role == isAppHeadingRole)
        return true;
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return group.appName;
    return {};
}

QVariant LeftoverListModel::headingData(const LeftoverGroup& group, int role) const {
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return title(group.category, m_layout);
    return {};
}

QVariant LeftoverListModel::itemData(const Leftover& item, int role) const {
    switch (role) {
    case Qt::DisplayRole:
        return item.url.lastComponent();
    case Qt::AccessibleTextRole:
        return item.url.lastComponent() + QStringLiteral(", ") + ByteCount::text(item.size);
    case Qt::CheckStateRole:
        return m_checked.contains(item.id()) ? Qt::Checked : Qt::Unchecked;
    case folderRole:
        return m_displayPath(item.url.deletingLastComponent());
    case explanationRole:
        return item.explanation(m_layout);
    case isRecommendedRole:
        return item.isRecommended();
    case isSystemLocationRole:
        return item.isSystemLocation;
    case sizeTextRole:
        return ByteCount::text(item.size);
    case pathRole:
        return item.id();
    default:
        return {};
    }
}

bool LeftoverListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const Leftover* item = itemAt(index.row());
    if (!item || role != Qt::CheckStateRole)
        return false;
    // Leaves m_checked as it is and emits no dataChanged; true means that the request was passed
    // on, not that the mark has changed.
    Q_EMIT checkRequested(*item, value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

Qt::ItemFlags LeftoverListModel::flags(const QModelIndex& index) const {
    // Headings take no focus, so the keyboard moves from item to item across sections.
    if (!itemAt(index.row()))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}
