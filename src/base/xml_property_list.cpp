#include "base/xml_property_list.h"

#include "base/property_list_text.h"

#include <QList>
#include <QXmlStreamReader>

namespace XmlPropertyList {

namespace {

// What an element read as a value gave: a value, or nothing for one the reader could not
// take. An unreadable value is absent from its dictionary; in an array it keeps its place
// as an invalid QVariant, so that the elements after it keep their positions.
using Value = std::optional<QVariant>;

template <typename T> Value valueOf(const std::optional<T>& read) {
    return read ? Value(QVariant::fromValue(*read)) : std::nullopt;
}

// An open <dict> or <array>, collecting its values.
struct Container {
    bool isDictionary = false;
    QVariantMap dictionary;
    QVariantList array;
    // A key read and waiting for its value; an unreadable key takes its value with it.
    bool hasPendingKey = false;
    std::optional<QString> pendingKey;

    QVariant value() const { return isDictionary ? QVariant(dictionary) : QVariant(array); }
};

class Parser {
public:
    Parser(QByteArrayView bytes, int maximumDepth)
        : m_reader(bytes.toByteArray()), m_maximumDepth(maximumDepth) {}

    std::optional<QVariant> root() {
        while (!m_reader.atEnd() && !m_failed) {
            m_reader.readNext();
            if (m_reader.isStartElement())
                startElement();
            else if (m_reader.isEndElement())
                endElement();
        }
        if (m_failed || m_reader.hasError() || !m_open.isEmpty())
            return std::nullopt;
        return m_root;
    }

private:
    void startElement() {
        const QStringView name = m_reader.name();
        if (name == u"plist" && !m_seenPlist && m_open.isEmpty() && !m_root) {
            m_seenPlist = true;
            return;
        }
        if (name == u"dict" || name == u"array") {
            // The one bound that costs the whole file: it is what keeps the reader safe.
            if (m_open.size() >= m_maximumDepth)
                return fail();
            m_open.append(Container{name == u"dict", {}, {}, false, {}});
            return;
        }
        if (name == u"key" && !m_open.isEmpty() && m_open.last().isDictionary) {
            const std::optional<QString> key = elementText();
            Container& dictionary = m_open.last();
            dictionary.hasPendingKey = true; // a key still waiting for a value is dropped
            dictionary.pendingKey = key;
            return;
        }
        add(scalar());
    }

    void endElement() {
        if (m_open.isEmpty())
            return;
        // Only a container's end is left for this loop; scalars read up to their own end.
        const Container closed = m_open.takeLast();
        add(closed.value());
    }

    // The value of a scalar element whose start the reader has just read.
    Value scalar() {
        const QString name = m_reader.name().toString();
        const std::optional<QString> text = elementText();
        if (!text)
            return std::nullopt;
        if (name == u"string")
            return QVariant(*text);
        if (name == u"true" || name == u"false")
            return text->isEmpty() ? Value(QVariant(name == u"true")) : std::nullopt;
        if (name == u"integer")
            return valueOf(PropertyListText::integer(*text));
        if (name == u"real")
            return valueOf(PropertyListText::real(*text));
        if (name == u"date")
            return valueOf(PropertyListText::date(*text));
        if (name == u"data")
            return valueOf(PropertyListText::data(*text));
        return std::nullopt;
    }

    // The character data up to the end of the current element, or nothing when an element
    // stands inside it; the reader is left at that end either way, so reading goes on.
    std::optional<QString> elementText() {
        QString text;
        bool readable = true;
        while (!m_reader.atEnd()) {
            m_reader.readNext();
            if (m_reader.isCharacters()) {
                text += m_reader.text();
            } else if (m_reader.isStartElement()) {
                readable = false;
                m_reader.skipCurrentElement();
            } else if (m_reader.isEndElement()) {
                break;
            } else if (m_reader.tokenType() == QXmlStreamReader::EntityReference) {
                readable = false;
            }
        }
        if (!readable)
            return std::nullopt;
        return text;
    }

    void add(const Value& value) {
        if (m_open.isEmpty()) {
            if (m_root || !value)
                return fail();
            m_root = *value;
            return;
        }
        Container& parent = m_open.last();
        if (!parent.isDictionary) {
            parent.array.append(value.value_or(QVariant()));
            return;
        }
        // A value without a key has no place in a dictionary.
        if (!parent.hasPendingKey)
            return;
        if (value && parent.pendingKey)
            parent.dictionary.insert(*parent.pendingKey, *value);
        parent.hasPendingKey = false;
        parent.pendingKey.reset();
    }

    void fail() { m_failed = true; }

    QXmlStreamReader m_reader;
    const int m_maximumDepth;
    QList<Container> m_open;
    std::optional<QVariant> m_root;
    bool m_seenPlist = false;
    bool m_failed = false;
};

} // namespace

std::optional<QVariantMap> dictionaryFrom(QByteArrayView bytes, int maximumDepth) {
    const std::optional<QVariant> root = Parser(bytes, maximumDepth).root();
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return root->toMap();
}

} // namespace XmlPropertyList
