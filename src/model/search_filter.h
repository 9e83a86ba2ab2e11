#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// What the sidebar's search field holds without the spaces and tabs a word is padded with;
// line breaks stay.
QStringView searchedText(const QString& search);

// The items whose name, or identifier when there is one, contains `search` ignoring letter
// case; all of them when `search` holds nothing but spaces and tabs. Both halves of the
// sidebar filter through this, so that they agree on every search.
template <typename Item>
QList<Item> itemsMatching(const QList<Item>& items, const QString& search,
                          std::optional<QString> Item::*identifier) {
    const QStringView text = searchedText(search);
    if (text.isEmpty())
        return items;
    QList<Item> matching;
    for (const Item& item : items) {
        const std::optional<QString>& id = item.*identifier;
        if (item.name.contains(text, Qt::CaseInsensitive) ||
            (id && id->contains(text, Qt::CaseInsensitive)))
            matching.append(item);
    }
    return matching;
}
