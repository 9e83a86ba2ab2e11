#include "removal/journal_entry.h"

#include "removal/identity_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

const QString removedText = QStringLiteral("removed");
const QString failedText = QStringLiteral("failed");

QJsonObject itemObject(const RemovalReport::Item& item, bool isPutBack) {
    QJsonObject object{
        {"path", item.url.path()},
        {"outcome", item.outcome == RemovalReport::Outcome::removed ? removedText : failedText},
        {"reason", item.reason},
        {"trashPath", item.trashPath ? QJsonValue(item.trashPath->path()) : QJsonValue()},
        {"identity", item.identity ? QJsonValue(IdentityText::of(*item.identity)) : QJsonValue()},
        {"putBack", isPutBack}};
    return object;
}

std::optional<RemovalReport::Item> itemFrom(const QJsonObject& object) {
    const QString path = object.value(u"path").toString();
    const QString outcome = object.value(u"outcome").toString();
    if (!path.startsWith(u'/') || (outcome != removedText && outcome != failedText))
        return std::nullopt;
    RemovalReport::Item item;
    item.url = FilePath(path);
    item.outcome =
        outcome == removedText ? RemovalReport::Outcome::removed : RemovalReport::Outcome::failed;
    item.reason = object.value(u"reason").toString();
    const QJsonValue trashPath = object.value(u"trashPath");
    if (trashPath.isString() && trashPath.toString().startsWith(u'/'))
        item.trashPath = FilePath(trashPath.toString());
    const QJsonValue identity = object.value(u"identity");
    if (identity.isString())
        item.identity = IdentityText::parse(identity.toString());
    return item;
}

} // namespace

QList<RemovalReport::Item> JournalEntry::itemsInTrash() const {
    QList<RemovalReport::Item> inTrash;
    for (const RemovalReport::Item& item : items) {
        const bool mayBeInTrash =
            item.trashPath || (isPending && mode == RemovalMode::trash && item.identity);
        if (mayBeInTrash && !putBack.contains(item.url.path()))
            inTrash.append(item);
    }
    return inTrash;
}

qsizetype JournalEntry::removedCount() const {
    return std::count_if(items.cbegin(), items.cend(), [](const RemovalReport::Item& item) {
        return item.outcome == RemovalReport::Outcome::removed;
    });
}

qsizetype JournalEntry::failedCount() const {
    return items.size() - removedCount();
}

QByteArray JournalEntry::toJson() const {
    QJsonArray itemArray;
    for (const RemovalReport::Item& item : items)
        itemArray.append(itemObject(item, putBack.contains(item.url.path())));
    QJsonObject object{{"id", id},
                       {"time", time.toUTC().toString(Qt::ISODateWithMs)},
                       {"applications", QJsonArray::fromStringList(applications)},
                       {"mode", mode == RemovalMode::trash ? u"trash"_qs : u"permanent"_qs},
                       {"items", itemArray}};
    if (isPending)
        object.insert(u"pending", true);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<JournalEntry> JournalEntry::fromJson(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    const QJsonObject object = document.object();
    JournalEntry entry;
    entry.id = object.value(u"id").toString();
    entry.time = QDateTime::fromString(object.value(u"time").toString(), Qt::ISODateWithMs);
    const QString mode = object.value(u"mode").toString();
    if (entry.id.isEmpty() || !entry.time.isValid() || (mode != u"trash" && mode != u"permanent"))
        return std::nullopt;
    entry.mode = mode == u"trash" ? RemovalMode::trash : RemovalMode::permanent;
    entry.isPending = object.value(u"pending").toBool();
    for (const QJsonValue& application : object.value(u"applications").toArray())
        entry.applications.append(application.toString());
    for (const QJsonValue& value : object.value(u"items").toArray()) {
        const std::optional<RemovalReport::Item> item = itemFrom(value.toObject());
        if (!item)
            return std::nullopt;
        entry.items.append(*item);
        if (value.toObject().value(u"putBack").toBool())
            entry.putBack.insert(item->url.path());
    }
    return entry;
}
