#pragma once

#include "model/leftover_group.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

// The leftover list as one column of rows: each group's heading, then its items. A flat list
// keeps keyboard moves and scrolling uniform across the sections. The check marks are the
// caller's: a click asks for a change through checkRequested, and the list shows a change
// once it is handed back through setChecked.
class LeftoverListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        isHeadingRole = Qt::UserRole + 1,
        folderRole,      // the folder holding the item, as the views show paths
        explanationRole, // why the item matched
        isRecommendedRole,
        isSystemLocationRole,
        sizeTextRole,
        pathRole,
        isAppHeadingRole, // the heading that names an application when several are shown
    };

    using DisplayPath = std::function<QString(const FilePath&)>;

    // `layout` words the headings and explanations as the system the items were found on.
    LeftoverListModel(DisplayPath displayPath, Layout layout, QObject* parent = nullptr);

    void setGroups(const QList<LeftoverGroup>& groups);
    void setChecked(const QSet<QString>& checkedIDs);
    // The item shown in `row`, or nothing for a heading.
    const Leftover* itemAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    void checkRequested(const Leftover& item, bool checked);

private:
    struct Row {
        qsizetype group;
        qsizetype item; // -1 for the group's heading, `appHeading` for its application's
    };
    static constexpr qsizetype appHeading = -2;

    QVariant appHeadingData(const LeftoverGroup& group, int role) const;
    QVariant headingData(const LeftoverGroup& group, int role) const;
    QVariant itemData(const Leftover& item, int role) const;

    DisplayPath m_displayPath;
    Layout m_layout;
    QList<LeftoverGroup> m_groups;
    QList<Row> m_rows;
    QSet<QString> m_checked;
};
