#pragma once

#include "base/file_path.h"

#include <QObject>

class QAbstractItemView;
class QWidget;

// What the rows of a list of files offer beside their buttons, from the context menu and the
// keyboard: show the item in the file manager, copy its path, and, where the row has a check
// box, check or uncheck it. A reveal that nothing answers is said in the window.
class RowActions : public QObject {
    Q_OBJECT

public:
    // `pathRole` is the role that gives a row's path.
    RowActions(QAbstractItemView* list, int pathRole, QWidget* alertParent);

    void reveal(const FilePath& item);

private:
    void showMenu(const QPoint& position);
    QString currentPath() const;

    QAbstractItemView* m_list;
    int m_pathRole;
    QWidget* m_alertParent;
};
