#pragma once

#include "catalogue/leftover.h"

#include <QHash>
#include <QList>
#include <QString>

// The leftovers of one scan, one per path, in order of finding: the first found for a path
// stays, except that a related find gives way to an exact one for the same path, so that the
// deeper search never changes what the exact rules report.
class LeftoversByPath {
public:
    void add(Leftover leftover);
    QList<Leftover> takeItems() { return std::move(m_items); }

private:
    QHash<QString, qsizetype> m_index;
    QList<Leftover> m_items;
};
