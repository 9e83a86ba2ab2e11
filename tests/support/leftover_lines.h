#pragma once

#include "catalogue/leftover.h"
#include "support/tree_builder.h"

#include <QStringList>

// One line per leftover, so that a whole scan compares at a glance: the path relative to the
// tree, category, match, sharing and the system mark.
inline QStringList leftoverLines(const QList<Leftover>& leftovers, const TreeBuilder& tree) {
    QStringList lines;
    for (const Leftover& leftover : leftovers) {
        QString line = leftover.url.path().mid(tree.root().size() + 1) + QStringLiteral(" | ") +
                       rawValue(leftover.category) + QStringLiteral(" | ") +
                       rawValue(leftover.match);
        if (!leftover.sharedWith.isEmpty())
            line += QStringLiteral(" | shared with ") + leftover.sharedWith.join(u", ");
        if (leftover.isSystemLocation)
            line += QStringLiteral(" | system");
        lines.append(line);
    }
    return lines;
}
