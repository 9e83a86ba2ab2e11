/*
 * Translates between property lists and Qt values through libplist. Reading refuses empty or
 * oversized input, hands whatever lacks the binary magic to XmlPropertyList, and lets binary input
 * reach the parser once PropertyListBounds has accepted it; valueOf then copies the parsed tree,
 * recursing through dictionaryOf and arrayOf. Writing runs the other way: nodeOf and
 * dictionaryNode build a node tree, which is serialised as XML or binary. In both directions a
 * PlistNode owns the root and frees the tree on return.
 */
#include "base/property_list.h"

#include "base/property_list_bounds.h"
#include "base/xml_property_list.h"

#include <QDateTime>
#include <QTimeZone>

#include <memory>
#include <plist/plist.h>

namespace PropertyList {

namespace {

// Freeing a root frees its whole subtree, so PlistNode holds roots alone and child nodes stay bare
// pointers.
struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistNode = std::unique_ptr<void, PlistFree>;

// Property-list dates count seconds from the first instant of 2001 (UTC).
const QDateTime& referenceDate() {
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return reference;
}

QVariant valueOf(plist_t node);

QVariantMap dictionaryOf(plist_t node) {
    QVariantMap dictionary;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iterator, &key, &value);
        // A null value marks the end of the dictionary. The key is a copy made for the caller, so
        // it is freed here as well as after each insert.
        if (!value) {
            free(key);
            break;
        }
        dictionary.insert(QString::fromUtf8(key), valueOf(value));
        free(key);
    }
    free(iterator);
    return dictionary;
}

QVariantList arrayOf(plist_t node) {
    QVariantList array;
    const uint32_t count = plist_array_get_size(node);
    array.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        array.append(valueOf(plist_array_get_item(node, i)));
    return array;
}

// Binary nesting is bounded before parsing, so this recursion is too.
QVariant valueOf(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_DICT:
        return dictionaryOf(node);
    case PLIST_ARRAY:
        return arrayOf(node);
    case PLIST_STRING: {
        uint64_t length = 0;
        // The pointer still belongs to the node: the text is copied out by its length and not
        // freed here.
        const char* text = plist_get_string_ptr(node, &length);
        return QString::fromUtf8(text, qsizetype(length));
    }
    case PLIST_BOOLEAN:
        return plist_bool_val_is_true(node) != 0;
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return qint64(value); // negative integers are stored in two's complement
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return QByteArray(bytes, qsizetype(length));
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return referenceDate().addMSecs(qint64(seconds) * 1000 + microseconds / 1000);
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return qint64(value);
    }
    case PLIST_KEY:
    case PLIST_NONE:
        break;
    }
    return {};
}

plist_t nodeOf(const QVariant& value);

plist_t dictionaryNode(const QVariantMap& dictionary) {
    plist_t node = plist_new_dict();
    // The dictionary takes over the value's node, so freeing the root later frees it too. A
    // QVariantMap iterates in key order, which makes the order of the items repeatable.
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it)
        plist_dict_set_item(node, it.key().toUtf8().constData(), nodeOf(it.value()));
    return node;
}

plist_t nodeOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
        return dictionaryNode(value.toMap());
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        plist_t node = plist_new_array();
        // toList also turns a QStringList into a list of string variants, so both types share this
        // loop.
        for (const QVariant& item : value.toList())
            plist_array_append_item(node, nodeOf(item));
        return node;
    }
    case QMetaType::Bool:
        return plist_new_bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // A negative number passes through as its two's complement: -1 becomes the largest
        // uint64_t, which the cast in valueOf turns back into -1.
        return plist_new_uint(uint64_t(value.toLongLong()));
    case QMetaType::Double:
        return plist_new_real(value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), uint64_t(bytes.size()));
    }
    case QMetaType::QDateTime: {
        const qint64 milliseconds = referenceDate().msecsTo(value.toDateTime());
        // 1500 ms after the reference splits into 1 s and 500000 µs. Before 2001 both parts are
        // negative, so their sum still gives the right instant.
        return plist_new_date(int32_t(milliseconds / 1000), int32_t(milliseconds % 1000) * 1000);
    }
    // Any other type is written as its text; one that has no string conversion becomes an empty
    // string.
    default:
        return plist_new_string(value.toString().toUtf8().constData());
    }
}

} // namespace

std::optional<QVariantMap> dictionaryFromBytes(const QByteArray& bytes) {
    if (bytes.isEmpty() || bytes.size() > PropertyListBounds::maximumBytes)
        return std::nullopt;
    if (!bytes.startsWith("bplist"))
        return XmlPropertyList::dictionaryFrom(bytes, PropertyListBounds::maximumDepth);
    if (!PropertyListBounds::isBinaryWithinLimits(bytes))
        return std::nullopt;
    plist_t parsed = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &parsed);
    // The parser leaves the pointer null when it fails, so the check of root below stands in for
    // its return code.
    const PlistNode root(parsed);
    if (!root || plist_get_node_type(parsed) != PLIST_DICT)
        return std::nullopt;
    return dictionaryOf(parsed);
}

QByteArray bytesFromDictionary(const QVariantMap& dictionary, Format format) {
    const PlistNode root(dictionaryNode(dictionary));
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == Format::binary) {
        plist_to_bin(root.get(), &bytes, &length);
        // QByteArray copies the buffer, so the library's own can be released at once.
        QByteArray result(bytes, qsizetype(length));
        plist_to_bin_free(bytes);
        return result;
    }
    plist_to_xml(root.get(), &bytes, &length);
    QByteArray result(bytes, qsizetype(length));
    plist_to_xml_free(bytes);
    return result;
}

} // namespace PropertyList
