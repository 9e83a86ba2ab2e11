/*
 * Writes one removal as a JSON object and reads it back, and works out which of its items may
 * still lie in the Trash. Items put back are kept in the entry as a set of paths, but in the JSON
 * each item carries its own flag, so writing looks the path up in the set and reading rebuilds it.
 * Reading is strict about the id, time, mode, item paths and outcomes: one bad item rejects the
 * whole entry. Other fields fall back to empty values.
 */
#include "removal/journal_entry.h"

#include "base/json_writer.h"
#include "removal/identity_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

const QString removedText = QStringLiteral("removed");
const QString failedText = QStringLiteral("failed");

void writeItem(JsonWriter& json, const RemovalReport::Item& item, bool isPutBack) {
    json.beginObject()
        .key(u"path")
        .value(item.url.path())
        .key(u"outcome")
        .value(item.outcome == RemovalReport::Outcome::removed ? removedText : failedText)
        .key(u"reason")
        .value(item.reason)
        .key(u"trashPath");
    // A missing path is written as null, so the key is there for every item.
    if (item.trashPath)
        json.value(item.trashPath->path());
    else
        json.null();
    json.key(u"identity");
    if (item.identity)
        json.value(IdentityText::of(*item.identity));
    else
        json.null();
    json.key(u"putBack").boolean(isPutBack).endObject();
}

std::optional<RemovalReport::Item> itemFrom(const QJsonObject& object) {
    const QString path = object.value(u"path").toString();
    const QString outcome = object.value(u"outcome").toString();
    // A relative path or an unknown outcome makes the item unusable, and with it the entry.
    if (!path.startsWith(u'/') || (outcome != removedText && outcome != failedText))
        return std::nullopt;
    RemovalReport::Item item;
    item.url = FilePath(path);
    item.outcome =
        outcome == removedText ? RemovalReport::Outcome::removed : RemovalReport::Outcome::failed;
    item.reason = object.value(u"reason").toString();
    const QJsonValue trashPath = object.value(u"trashPath");
    // A Trash path that is not absolute is dropped while the item stays, which then no longer
    // counts as in the Trash unless the entry is pending.
    if (trashPath.isString() && trashPath.toString().startsWith(u'/'))
        item.trashPath = FilePath(trashPath.toString());
    const QJsonValue identity = object.value(u"identity");
    // Text that does not parse leaves the identity empty, the same as null.
    if (identity.isString())
        item.identity = IdentityText::parse(identity.toString());
    return item;
}

} // namespace

QList<RemovalReport::Item> JournalEntry::itemsInTrash() const {
    QList<RemovalReport::Item> inTrash;
    for (const RemovalReport::Item& item : items) {
        // A pending entry has no Trash paths yet, so an item with an identity, one that was seen
        // on the disk, counts as possibly trashed. In permanent mode that guess is not made.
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
    // Whatever is not removed counts as failed: 5 items with 3 removed give 2.
    return items.size() - removedCount();
}

// The time is written in UTC with milliseconds, so the text does not depend on the local time
// zone.
QByteArray JournalEntry::toJson() const {
    JsonWriter json;
    json.beginObject()
        .key(u"id")
        .value(id)
        .key(u"time")
        .value(time.toUTC().toString(Qt::ISODateWithMs))
        .key(u"applications")
        .beginArray();
    for (const QString& application : applications)
        json.value(application);
    json.endArray()
        .key(u"mode")
        .value(mode == RemovalMode::trash ? u"trash" : u"permanent")
        .key(u"items")
        .beginArray();
    for (const RemovalReport::Item& item : items)
        writeItem(json, item, putBack.contains(item.url.path()));
    json.endArray();
    // Written only when true; reading takes a missing key as false.
    if (isPending)
        json.key(u"pending").boolean(true);
    return json.endObject().take();
}

std::optional<JournalEntry> JournalEntry::fromJson(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Text that is not a JSON object yields an empty one here, and the missing id then rejects it
    // below.
    const QJsonObject object = document.object();
    JournalEntry entry;
    entry.id = object.value(u"id").toString();
    entry.time = QDateTime::fromString(object.value(u"time").toString(), Qt::ISODateWithMs);
    const QString mode = object.value(u"mode").toString();
    // An unknown mode is rejected rather than defaulted, since the mode decides whether a pending
    // entry's items are looked for in the Trash.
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
        // The set is keyed by the path as the item holds it after parsing, the same key that
        // writing and the Trash listing look up.
        if (value.toObject().value(u"putBack").toBool())
            entry.putBack.insert(item->url.path());
    }
    return entry;
}
