#pragma once

#include <QByteArray>
#include <QStringView>

#include <utility>

// Compact JSON written straight into UTF-8, for records written while the user waits: building
// a QJsonDocument first costs several times what writing the file does. Keys and values come
// in document order; the writer adds the separators and the escapes, nothing else.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(QStringView name);
    JsonWriter& value(QStringView text);
    // Not an overload of `value`: a pointer to text would silently pick it.
    JsonWriter& boolean(bool flag);
    JsonWriter& null();

    QByteArray take() { return std::move(m_bytes); }

private:
    void separate();
    void open(char bracket);
    void close(char bracket);
    void string(QStringView text);

    QByteArray m_bytes;
    // Whether the last thing written was a whole value, which the next one follows after a comma.
    bool m_afterValue = false;
};
