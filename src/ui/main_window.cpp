/*
 * Builds the main window's toolbar and menus around a ContentView and passes what the user does on
 * to the model, the sidebar or a sheet. Drags are screened by carriesFilePath() while they hover,
 * but the model alone decides on the drop. The constructor has to add the toolbar before it calls
 * makeMenus(), which looks it up by its object name.
 */
#include "ui/main_window.h"

#include "desktop/window_placement.h"
#include "model/app_model.h"
#include "ui/content_view.h"
#include "ui/recent_removals_view.h"
#include "ui/sheet.h"
#include "ui/sidebar_view.h"

#include <QAction>
#include <QActionGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QShowEvent>
#include <QToolBar>

#include <utility>

namespace {

// One local file among several URLs is enough. What the file is plays no part here.
bool carriesFilePath(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

} // namespace

MainWindow::MainWindow(AppModel* model, Platform::IconCache* icons, QWidget* parent)
    : QMainWindow(parent), m_model(model), m_content(new ContentView(model, icons, this)) {
    setWindowTitle(QStringLiteral("Ornivex"));
    setObjectName(QStringLiteral("main"));
    setAcceptDrops(true);
    m_content->setMinimumSize(880, 560);
    setCentralWidget(m_content);

    auto* toolbar = addToolBar(QStringLiteral("Toolbar"));
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar->addAction(m_content->reloadAction());
    // Comes after the toolbar is named: makeMenus() uses the result of findChild() without a null
    // check.
    makeMenus();
}

void MainWindow::makeMenus() {
    // No item opens a second window: there is only this one, and its sheets.
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Recent Removals\u2026"), this, &MainWindow::showRecentRemovals);
    file->addSeparator();
    file->addAction(QStringLiteral("Close Window"), QKeySequence::Close, this, &QWidget::close);
    file->addSeparator();
    // Closing the only window ends the program, background work included.
    file->addAction(QStringLiteral("Quit Ornivex"), QKeySequence(Qt::CTRL | Qt::Key_Q), this,
                    &QWidget::close);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    // The toolbar's own action, so its check mark follows the toolbar's visibility without further
    // code.
    QAction* toolbar = findChild<QToolBar*>(QStringLiteral("toolbar"))->toggleViewAction();
    toolbar->setText(QStringLiteral("Show Toolbar"));
    view->addAction(toolbar);
    view->addAction(QStringLiteral("Reload Applications"), QKeySequence(Qt::CTRL | Qt::Key_R),
                    m_model, &AppModel::loadApps);

    view->addSeparator();
    auto* order = new QActionGroup(this);
    for (const auto& [text, value] : {std::pair{QStringLiteral("Sort by Name"), AppOrder::byName},
                                      std::pair{QStringLiteral("Sort by Size"), AppOrder::bySize}}) {
        QAction* sort = view->addAction(text);
        sort->setCheckable(true);
        // The mark is read from the model once, here. From then on the action group, exclusive by
        // default, moves it with the user's choice.
        sort->setChecked(m_model->appOrder() == value);
        order->addAction(sort);
        // triggered, unlike toggled, is not emitted by setChecked(), so only a choice by the user
        // reaches the model. The model as context ends the connection along with it.
        connect(sort, &QAction::triggered, m_model, [model = m_model, value] {
            model->setAppOrder(value);
        });
    }
    view->addSeparator();

    auto* find = new QAction(QStringLiteral("Search Applications"), this);
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] {
        // The old search text is selected too, so typing replaces it.
        m_content->sidebar()->searchField()->setFocus(Qt::ShortcutFocusReason);
        m_content->sidebar()->searchField()->selectAll();
    });
    view->addAction(find);
}

void MainWindow::showRecentRemovals() {
    // Built anew for each opening and deleted on closing, so no pointer to it is kept.
    auto* view = new RecentRemovalsView(m_model->history(), this);
    view->setAttribute(Qt::WA_DeleteOnClose);
    Sheet::present(view, this);
}

// The first window fits the screen, however large the scale factor makes it.
void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window returns.
    // Neither they nor a later show() may move a window the user has placed.
    if (m_hasBeenPlaced || event->spontaneous())
        return;
    m_hasBeenPlaced = true;
    WindowPlacement::fitOnScreen(this, size());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (carriesFilePath(event->mimeData()))
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (carriesFilePath(event->mimeData()))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    // The drop can still be refused although the drag was accepted; ignore() reports that to the
    // drag's source.
    if (m_model->handleDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}
