#pragma once

#include <QPointer>
#include <QWidget>

class AppModel;
class DetailView;
class EmptyStateView;
class PutBackReportView;
class QAction;
class QStackedWidget;
class RemovalProgressView;
class ReportView;
class SidebarView;

namespace Platform {
class IconCache;
}

// The whole content of the window: the sidebar beside the selected application's detail or
// the empty state, the Reload action of the toolbar, and the report sheet while the model
// holds a report.
class ContentView : public QWidget {
    Q_OBJECT

public:
    ContentView(AppModel* model, Platform::IconCache* icons, QWidget* parent = nullptr);

    QAction* reloadAction() const { return m_reload; }
    SidebarView* sidebar() const { return m_sidebar; }
    DetailView* detail() const { return m_detail; }
    ReportView* reportSheet() const;
    PutBackReportView* putBackReportSheet() const;
    RemovalProgressView* removalProgress() const { return m_progress; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showReloadSymbol();
    void reload();
    void showDetailColumn();
    void showReport();
    void showPutBackReport();

    AppModel* m_model;
    QAction* m_reload;
    SidebarView* m_sidebar;
    QStackedWidget* m_detailColumn;
    DetailView* m_detail;
    EmptyStateView* m_emptyState;
    RemovalProgressView* m_progress;
    // The sheet exists only while the model has a report.
    QPointer<ReportView> m_report;
    QPointer<PutBackReportView> m_putBackReport;
};
