#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

// The one door to property lists (XML and binary). Values come out as Qt types:
// strings as QString, integers as qint64, reals as double, booleans as bool, dates as
// QDateTime, data as QByteArray, arrays as QVariantList and dictionaries as QVariantMap.
namespace PropertyList {

enum class Format { xml, binary };

// The top-level dictionary of a property list, or nothing when the input cannot be read,
// is no property list, has another top-level type, or is too large or too deeply nested
// to be parsed safely. Never crashes on hostile input.
std::optional<QVariantMap> dictionaryFromBytes(const QByteArray& bytes);

// Serialises a dictionary; used by the demo tree and the test fixtures.
QByteArray bytesFromDictionary(const QVariantMap& dictionary, Format format);

} // namespace PropertyList
