#pragma once

#include "ui/search_field.h"

#include <QItemSelection>
#include <QWidget>

class AppListModel;
class AppModel;
class BusyIndicator;
class QLabel;
class QLineEdit;
class QListView;
class SearchField;

namespace Platform {
class IconCache;
}

// The searchable list of applications. Its rows and its highlighted row follow the model, and
// choosing a row selects that application in the model.
class SidebarView : public QWidget {
    Q_OBJECT

public:
    SidebarView(AppModel* model, Platform::IconCache* icons, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_search; }
    QListView* list() const { return m_list; }
    BusyIndicator* loadingIndicator() const { return m_loading; }
    // Says why the list is empty once there is nothing left to wait for.
    QLabel* emptyNote() const { return m_emptyNote; }

private:
    void showApps();
    void showSizes();
    void showSelection();
    void showLoading();
    void selectRow(const QItemSelection& selected);
    void moveIntoResults();

    AppModel* m_model;
    AppListModel* m_apps;
    SearchField* m_search;
    QListView* m_list;
    BusyIndicator* m_loading;
    QLabel* m_emptyNote;
};
