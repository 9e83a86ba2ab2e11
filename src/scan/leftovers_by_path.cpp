/*
 * The index holds list positions, so an exact find that replaces a related one keeps its place in
 * the order.
 */
#include "scan/leftovers_by_path.h"

void LeftoversByPath::add(Leftover leftover) {
    const auto known = m_index.constFind(leftover.url.path());
    if (known == m_index.constEnd()) {
        m_index.insert(leftover.url.path(), m_items.size());
        m_items.append(std::move(leftover));
    } else if (isRelated(m_items[*known].match) && !isRelated(leftover.match)) {
        m_items[*known] = std::move(leftover);
    }
}
