/*
 * Explains, totals and hashes the items found for an application.
 */
#include "catalogue/leftover.h"

// Sharing takes precedence: once other applications match the item, even the bundle is explained
// by their names, joined with commas.
QString Leftover::explanation(Layout layout) const {
    // The bundle matched nothing: it is what the rest matched, with or without an identifier.
    if (sharedWith.isEmpty() && isApplicationBundle)
        return QStringLiteral("The application itself");
    if (sharedWith.isEmpty())
        return ::explanation(match, layout);
    return QStringLiteral("Also matches: ") + sharedWith.join(QStringLiteral(", "));
}

// An empty list gives 0, and an item listed twice is counted twice.
qint64 totalSize(const QList<Leftover>& items) {
    qint64 size = 0;
    for (const Leftover& item : items)
        size += item.size;
    return size;
}

// Takes in every field that the defaulted operator== compares; an absent identity counts as the
// largest size_t.
size_t qHash(const Leftover& leftover, size_t seed) {
    return qHashMulti(seed, leftover.url, leftover.category, leftover.match, leftover.size,
                      leftover.sharedWith, leftover.isSystemLocation, leftover.isApplicationBundle,
                      leftover.identity ? qHash(*leftover.identity) : size_t(-1));
}
