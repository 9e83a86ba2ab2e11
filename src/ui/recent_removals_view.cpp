/*
 * Builds the window-modal list of past removals and keeps it in step with RemovalHistory. Each
 * entriesChanged runs showEntries, which refills the list model and refreshes the button. A put
 * back starts either from a row's own button through the delegate's signal or from the button
 * below through putBackSelected, and both end in putBack, which hands the entry's id to the
 * history and closes the dialog.
 */
#include "ui/recent_removals_view.h"

#include "model/removal_history.h"
#include "ui/recent_removal_row_delegate.h"
#include "ui/recent_removals_list_model.h"
#include "ui/sheet.h"
#include "ui/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

// m_list is declared before m_entries in the class and must stay so, since the model takes the
// list as its parent while the members are being initialised.
RecentRemovalsView::RecentRemovalsView(RemovalHistory* history, QWidget* parent)
    : QDialog(parent), m_history(history), m_list(new QListView(this)),
      m_entries(new RecentRemovalsListModel(m_list)),
      m_putBack(new QPushButton(RecentRemovalRowDelegate::buttonText(), this)) {
    setWindowTitle(QStringLiteral("Recent Removals"));
    setWindowModality(Qt::WindowModal);
    // The sheet is sized to its contents when shown; a row must still read in full.
    setMinimumSize(560, 360);
    auto* heading = new QLabel(QStringLiteral("Recent Removals"), this);
    heading->setFont(TextStyle::headline());
    auto* hint = new QLabel(QStringLiteral("What a removal moved to the Trash can be put back "
                                           "while it is still there."),
                            this);
    hint->setWordWrap(true);
    TextStyle::makeSecondary(hint);

    m_list->setAccessibleName(QStringLiteral("Recent removals"));
    m_list->setModel(m_entries);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* delegate = new RecentRemovalRowDelegate(m_list);
    m_list->setItemDelegate(delegate);
    connect(delegate, &RecentRemovalRowDelegate::putBackRequested, this,
            &RecentRemovalsView::putBack);

    // The button below acts on the selected row, for the keyboard and assistive tools.
    m_putBack->setAccessibleName(QStringLiteral("Put Back Selected Removal"));
    // A push button in a dialog is auto-default and would take Return when focused; turning that
    // off leaves Return to Done.
    m_putBack->setAutoDefault(false);
    connect(m_putBack, &QPushButton::clicked, this, &RecentRemovalsView::putBackSelected);
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_putBack);
    buttons->addStretch();
    buttons->addWidget(done);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);
    layout->addWidget(heading);
    layout->addWidget(hint);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    // Connected before reload, so that a change it announces is not missed; showEntries meanwhile
    // fills the list with what the history already holds.
    connect(m_history, &RemovalHistory::entriesChanged, this, &RecentRemovalsView::showEntries);
    showEntries();
    m_history->reload();
}

void RecentRemovalsView::showEntries() {
    m_entries->setEntries(m_history->entries());
    // A new model resets the selection model's connection along with the rows.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &RecentRemovalsView::updateButton, Qt::UniqueConnection);
    // A reset clears the current index without a currentChanged signal, so the button has to be
    // refreshed by hand.
    updateButton();
}

void RecentRemovalsView::updateButton() {
    // With no current row the invalid index yields an empty QVariant, which reads as false and
    // disables the button.
    m_putBack->setEnabled(
        m_list->currentIndex().data(RecentRemovalsListModel::canPutBackRole).toBool() &&
        !m_history->isPuttingBack());
}

void RecentRemovalsView::putBackSelected() {
    if (const JournalEntry* entry = m_entries->entryAt(m_list->currentIndex().row()))
        putBack(entry->id);
}

void RecentRemovalsView::putBack(const QString& entryID) {
    m_history->putBack(entryID);
    accept();
}

void RecentRemovalsView::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    Sheet::paintEdge(this);
}
