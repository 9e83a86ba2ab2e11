/*
 * Gives a list view shortcuts and a context menu for its rows. Both actions are added to the list
 * itself, so the keyboard and showMenu use the same objects, and both read the current row through
 * currentPath when triggered. That is why showMenu makes the clicked row current before it opens
 * the menu. The object is a child of the list and goes with it.
 */
#include "ui/row_actions.h"

#include "desktop/file_reveal.h"
#include "platform/desktop_terms.h"
#include "ui/alert.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

namespace {

QAction* listAction(QAbstractItemView* list, const QString& text, const QKeySequence& keys) {
    auto* action = new QAction(text, list);
    action->setShortcut(keys);
    // Limits the keys to the list that has the focus, so two lists in one window can use the same
    // shortcut without ambiguity.
    action->setShortcutContext(Qt::WidgetShortcut);
    list->addAction(action);
    return action;
}

} // namespace

RowActions::RowActions(QAbstractItemView* list, int pathRole, QWidget* alertParent)
    : QObject(list), m_list(list), m_pathRole(pathRole), m_alertParent(alertParent) {
    QAction* reveal = listAction(list, Platform::desktopTerms().revealInFileManager,
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    // Inside this function the local reveal names the action, so the method has to be called
    // through this.
    connect(reveal, &QAction::triggered, this, [this] {
        if (!currentPath().isEmpty())
            this->reveal(FilePath(currentPath()));
    });
    QAction* copy = listAction(list, QStringLiteral("Copy Path"), QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, [this] {
        if (!currentPath().isEmpty())
            QApplication::clipboard()->setText(currentPath());
    });
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, &RowActions::showMenu);
}

void RowActions::reveal(const FilePath& item) {
    Platform::revealInFileManager(item, m_alertParent, [parent = m_alertParent, item] {
        Alert::sayNotOpened(parent,
                            QStringLiteral("\u201C") + item.path() + QStringLiteral("\u201D"));
    });
}

// Empty when no row is current, which the two actions take as a sign to do nothing.
QString RowActions::currentPath() const {
    return m_list->currentIndex().data(m_pathRole).toString();
}

void RowActions::showMenu(const QPoint& position) {
    const QModelIndex index = m_list->indexAt(position);
    if (!index.isValid() || !index.flags().testFlag(Qt::ItemIsEnabled))
        return;
    m_list->setCurrentIndex(index);
    QMenu menu(m_list);
    for (QAction* action : m_list->actions())
        menu.addAction(action);
    if (index.flags().testFlag(Qt::ItemIsUserCheckable)) {
        const bool checked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
        menu.addSeparator();
        // The menu runs its own event loop, so rows may change while it is open; the persistent
        // index follows the row and turns invalid if it is removed.
        menu.addAction(checked ? QStringLiteral("Uncheck") : QStringLiteral("Check"), m_list,
                       [model = m_list->model(), index = QPersistentModelIndex(index), checked] {
                           if (index.isValid())
                               model->setData(index, checked ? Qt::Unchecked : Qt::Checked,
                                              Qt::CheckStateRole);
                       });
    }
    menu.exec(m_list->viewport()->mapToGlobal(position));
}
