/*
 * Puts the sidebar, the detail column and the progress of an uninstall together and follows the
 * model's signals. Changes of selection or of the application lists choose between the detail and
 * the empty state; changes of a report open or close its sheet. The slots read the current state
 * from the model rather than from the signal, so they can also be called directly, as the
 * constructor and showEvent() do.
 */
#include "ui/content_view.h"

#include "desktop/system_symbol.h"
#include "model/app_model.h"
#include "ui/detail_view.h"
#include "ui/divider.h"
#include "ui/empty_state_view.h"
#include "ui/put_back_report_view.h"
#include "ui/removal_progress_view.h"
#include "ui/report_view.h"
#include "ui/sheet.h"
#include "ui/sidebar_view.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int sidebarMinimum = 240;
constexpr int sidebarIdeal = 290;
constexpr int sidebarMaximum = 420;

} // namespace

// The child views are made without a parent; the stack, the layout and the splitter they are added
// to take ownership of them.
ContentView::ContentView(AppModel* model, Platform::IconCache* icons, QWidget* parent)
    : QWidget(parent), m_model(model), m_reload(new QAction(QStringLiteral("Reload"), this)),
      m_sidebar(new SidebarView(model, icons)), m_detailColumn(new QStackedWidget),
      m_detail(new DetailView(model, icons)), m_emptyState(new EmptyStateView(model->places().layout)),
      m_progress(new RemovalProgressView(model)) {
    showReloadSymbol();
    m_reload->setToolTip(QStringLiteral("Reload the list of applications"));
    connect(m_reload, &QAction::triggered, this, &ContentView::reload);

    m_sidebar->setMinimumWidth(sidebarMinimum);
    m_sidebar->setMaximumWidth(sidebarMaximum);
    m_detailColumn->addWidget(m_emptyState);
    m_detailColumn->addWidget(m_detail);
    // The running uninstall stays in sight whichever application is shown, or none.
    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    columnLayout->addWidget(m_detailColumn, 1);
    QFrame* divider = horizontalDivider(column);
    columnLayout->addWidget(divider);
    columnLayout->addWidget(m_progress);
    connect(m_model, &AppModel::isRemovingChanged, divider,
            [this, divider] { divider->setVisible(m_model->isRemoving()); });
    divider->setVisible(false);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_sidebar);
    splitter->addWidget(column);
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, false);
    // The sidebar keeps a stretch of 0, so a growing window gives its new width to the detail
    // column.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({sidebarIdeal, 10'000});

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    connect(m_model, &AppModel::selectedAppIDChanged, this, &ContentView::showDetailColumn);
    connect(m_model, &AppModel::appsChanged, this, &ContentView::showDetailColumn);
    connect(m_model, &AppModel::removedAppsChanged, this, &ContentView::showDetailColumn);
    connect(m_model, &AppModel::reportChanged, this, &ContentView::showReport);
    connect(m_model->history(), &RemovalHistory::reportChanged, this,
            &ContentView::showPutBackReport);
    // The signals report changes alone, so the first page is chosen here.
    showDetailColumn();
}

void ContentView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window restored from the task bar has not appeared anew.
    if (!event->spontaneous())
        reload();
    // showReport() opens nothing while this view is hidden; a report that came in that time gets
    // its sheet now.
    showReport();
}

void ContentView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        showReloadSymbol();
}

void ContentView::showReloadSymbol() {
    // The colour is passed in when the icon is made, so changeEvent() has to make a new icon for a
    // new palette.
    m_reload->setIcon(Platform::systemSymbol(QStringLiteral("arrow.clockwise"),
                                             palette().color(QPalette::ButtonText)));
}

void ContentView::reload() {
    m_model->loadApps();
    m_model->checkFullDiskAccess();
}

void ContentView::showDetailColumn() {
    // The detail follows the selection even where the search hides it in the sidebar.
    const bool hasDetail = m_model->selectedApp() || m_model->selectedRemovedApp();
    // The cast gives both branches the common type QWidget*, which two unrelated view pointers
    // lack.
    m_detailColumn->setCurrentWidget(hasDetail ? static_cast<QWidget*>(m_detail) : m_emptyState);
}

void ContentView::showReport() {
    if (!m_model->report()) {
        if (m_report) {
            m_report->hide();
            // Deletion waits for the event loop, so a slot of the sheet that is still running
            // keeps its object.
            m_report->deleteLater();
        }
        return;
    }
    // An open sheet is kept, so a repeated signal or show event does not stack a second one.
    if (m_report || !isVisible())
        return;
    m_report = new ReportView(m_model, this);
    Sheet::present(m_report, window());
}

void ContentView::showPutBackReport() {
    if (!m_model->history()->report()) {
        if (m_putBackReport) {
            m_putBackReport->hide();
            m_putBackReport->deleteLater();
        }
        return;
    }
    // Each put back's report replaces the last one's sheet.
    if (m_putBackReport)
        m_putBackReport->deleteLater();
    // The pointer moves to the new sheet at once, so the later deletion of the old one does not
    // clear it.
    m_putBackReport = new PutBackReportView(m_model->history(), this);
    Sheet::present(m_putBackReport, window());
}

ReportView* ContentView::reportSheet() const {
    return m_report;
}

PutBackReportView* ContentView::putBackReportSheet() const {
    return m_putBackReport;
}
