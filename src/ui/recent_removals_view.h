#pragma once

#include <QDialog>

class QListView;
class QPushButton;
class RecentRemovalsListModel;
class RemovalHistory;

// File > Recent Removals: the journal's entries, newest first, each with Put Back while any
// of its items is in the Trash. Putting one back closes the list; the report sheet follows.
class RecentRemovalsView : public QDialog {
    Q_OBJECT

public:
    RecentRemovalsView(RemovalHistory* history, QWidget* parent);

    QListView* list() const { return m_list; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showEntries();
    void putBack(const QString& entryID);
    void putBackSelected();
    void updateButton();

    RemovalHistory* m_history;
    QListView* m_list;
    RecentRemovalsListModel* m_entries;
    QPushButton* m_putBack;
};
