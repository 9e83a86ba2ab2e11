#include "ui/sidebar_view.h"

#include "desktop/icon_cache.h"
#include "model/app_model.h"
#include "ui/app_list_model.h"
#include "ui/app_row_delegate.h"
#include "ui/busy_indicator.h"
#include "ui/search_field.h"
#include "ui/text_style.h"

#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

SidebarView::SidebarView(AppModel* model, Platform::IconCache* icons, QWidget* parent)
    : QWidget(parent), m_model(model), m_apps(new AppListModel(this)),
      m_search(new SearchField(this)), m_list(new QListView(this)),
      m_loading(new BusyIndicator(32, m_list->viewport())),
      m_emptyNote(new QLabel(m_list->viewport())) {
    m_search->setPlaceholderText(QStringLiteral("Search applications"));
    m_search->setAccessibleName(QStringLiteral("Search applications"));
    m_search->setClearButtonEnabled(true);
    // A dropped bundle belongs to the window, not to the text in the field.
    m_search->setAcceptDrops(false);
    connect(m_search, &QLineEdit::textEdited, m_model, &AppModel::setSearch);
    connect(m_search, &SearchField::resultsRequested, this, &SidebarView::moveIntoResults);

    m_list->setAccessibleName(QStringLiteral("Applications"));
    m_list->setModel(m_apps);
    m_list->setItemDelegate(new AppRowDelegate(icons, m_list));
    m_list->setUniformItemSizes(true);
    // Ctrl-click, Shift-click and Ctrl+A select several applications to uninstall together.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFrameShape(QFrame::NoFrame);
    // Selection, not the current row: a list that takes the keyboard focus makes its first row
    // current without selecting it, and that must not start a scan.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SidebarView::selectRow);
    connect(icons, &Platform::IconCache::iconLoaded, m_list->viewport(),
            qOverload<>(&QWidget::update));

    TextStyle::makeSecondary(m_emptyNote);
    m_emptyNote->setAlignment(Qt::AlignCenter);
    m_emptyNote->setWordWrap(true);
    auto* overlay = new QGridLayout(m_list->viewport());
    overlay->addWidget(m_loading, 0, 0, Qt::AlignCenter);
    overlay->addWidget(m_emptyNote, 0, 0, Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_search);
    layout->addWidget(m_list, 1);

    connect(m_model, &AppModel::appsChanged, this, &SidebarView::showApps);
    connect(m_model, &AppModel::searchChanged, this, &SidebarView::showApps);
    connect(m_model, &AppModel::selectedAppIDsChanged, this, &SidebarView::showSelection);
    connect(m_model, &AppModel::isLoadingAppsChanged, this, &SidebarView::showLoading);
    connect(m_model, &AppModel::appsChanged, this, &SidebarView::showLoading);
    connect(m_model, &AppModel::appSizesChanged, this, &SidebarView::showSizes);
    connect(m_model, &AppModel::appOrderChanged, this, &SidebarView::showApps);
    showApps();
    showLoading();
}

void SidebarView::showApps() {
    if (m_search->text() != m_model->search())
        m_search->setText(m_model->search());
    m_apps->setApps(m_model->filteredApps());
    m_apps->setSizes(m_model->appSizes());
    showSelection();
    showLoading();
}

// By size the rows move as their sizes come in; by name they only repaint.
void SidebarView::showSizes() {
    if (m_model->appOrder() == AppOrder::bySize)
        showApps();
    else
        m_apps->setSizes(m_model->appSizes());
}

void SidebarView::showSelection() {
    QItemSelection shown;
    for (const QString& id : m_model->selectedAppIDs()) {
        const int row = m_apps->rowOf(id);
        if (row >= 0)
            shown.select(m_apps->index(row), m_apps->index(row));
    }
    // A selection the search hides stays the model's; the list just shows none of it.
    if (shown.isEmpty()) {
        m_list->selectionModel()->clear();
        return;
    }
    if (m_list->selectionModel()->selection() == shown)
        return;
    const QModelIndex first = shown.indexes().constFirst();
    if (m_model->selectedAppIDs().size() == 1 && m_list->currentIndex() != first)
        m_list->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    m_list->selectionModel()->select(shown, QItemSelectionModel::ClearAndSelect);
}

void SidebarView::showLoading() {
    const bool isWaiting = m_model->isLoadingApps() && m_model->apps().isEmpty();
    m_loading->setVisible(isWaiting);
    m_emptyNote->setVisible(!isWaiting && m_apps->rowCount() == 0);
    m_emptyNote->setText(m_model->apps().isEmpty() ? QStringLiteral("No applications found")
                                                   : QStringLiteral("No applications match"));
}

// Into the results at the application they show selected, else at the first one.
void SidebarView::moveIntoResults() {
    if (m_apps->rowCount() == 0)
        return;
    m_list->setFocus(Qt::TabFocusReason);
    const int shown = m_apps->rowOf(m_model->selectedAppID().value_or(QString()));
    if (shown < 0)
        m_list->setCurrentIndex(m_apps->index(0));
}

// Every selected row, not only the one just added: Ctrl-click and Shift-click extend it.
// A selection emptied by the list (a search that hides it) leaves the model's alone.
void SidebarView::selectRow(const QItemSelection&) {
    QList<QString> ids;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        ids.append(index.data(AppListModel::pathRole).toString());
    if (!ids.isEmpty())
        m_model->setSelectedAppIDs(ids);
}
