/*
 * Collects items under their category with one walk over them per category, which keeps their
 * order, and drops categories left empty.
 */
#include "model/leftover_group.h"

QList<LeftoverGroup> groupedByCategory(const QList<Leftover>& items) {
    QList<LeftoverGroup> groups;
    for (LeftoverCategory category : allCategories) {
        LeftoverGroup group{category, {}, {}};
        for (const Leftover& item : items) {
            if (item.category == category)
                group.items.append(item);
        }
        if (!group.items.isEmpty())
            groups.append(std::move(group));
    }
    return groups;
}
