#include "base/xml_property_list.h"

#include <QDateTime>
#include <QList>
#include <QXmlStreamReader>

namespace XmlPropertyList {

namespace {

// An open <dict> or <array>, collecting its values.
struct Container {
    bool isDictionary = false;
    QVariantMap dictionary;
    QVariantList array;
    std::optional<QString> pendingKey;

    QVariant value() const { return isDictionary ? QVariant(dictionary) : QVariant(array); }
};

std::optional<QVariant> integerFrom(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (ok)
        return value;
    // Values above the signed range are stored in two's complement, as the binary form does.
    const quint64 unsignedValue = text.trimmed().toULongLong(&ok);
    return ok ? std::optional<QVariant>(qint64(unsignedValue)) : std::nullopt;
}

std::optional<QVariant> realFrom(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<QVariant>(value) : std::nullopt;
}

std::optional<QVariant> dateFrom(const QString& text) {
    const QDateTime date = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    return date.isValid() ? std::optional<QVariant>(date) : std::nullopt;
}

// The value of a scalar element whose start the reader has just read.
std::optional<QVariant> scalar(QXmlStreamReader& reader) {
    // Copied: the reader's view of the name does not survive reading on.
    const QString name = reader.name().toString();
    if (name == u"true" || name == u"false") {
        const bool value = name == u"true";
        reader.skipCurrentElement();
        return value;
    }
    const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (reader.hasError())
        return std::nullopt;
    if (name == u"string")
        return text;
    if (name == u"integer")
        return integerFrom(text);
    if (name == u"real")
        return realFrom(text);
    if (name == u"date")
        return dateFrom(text);
    if (name == u"data")
        return QByteArray::fromBase64(text.toLatin1());
    return std::nullopt;
}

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
            if (m_open.size() >= m_maximumDepth)
                return fail();
            m_open.append(Container{name == u"dict", {}, {}, {}});
            return;
        }
        if (name == u"key") {
            if (m_open.isEmpty() || !m_open.last().isDictionary || m_open.last().pendingKey)
                return fail();
            m_open.last().pendingKey = m_reader.readElementText();
            return;
        }
        const std::optional<QVariant> value = scalar(m_reader);
        if (!value)
            return fail();
        add(*value);
    }

    void endElement() {
        const QStringView name = m_reader.name();
        if ((name != u"dict" && name != u"array") || m_open.isEmpty())
            return;
        const Container closed = m_open.takeLast();
        if (closed.pendingKey)
            return fail();
        add(closed.value());
    }

    void add(const QVariant& value) {
        if (m_open.isEmpty()) {
            if (m_root)
                return fail();
            m_root = value;
            return;
        }
        Container& parent = m_open.last();
        if (!parent.isDictionary) {
            parent.array.append(value);
            return;
        }
        if (!parent.pendingKey)
            return fail();
        parent.dictionary.insert(*parent.pendingKey, value);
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
