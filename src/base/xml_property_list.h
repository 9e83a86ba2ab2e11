#pragma once

#include <QByteArrayView>
#include <QVariantMap>

#include <optional>

// Reads XML property lists with Qt's streaming XML reader. Its parse keeps no stack of its
// own, so nesting is bounded here exactly, where a separate pre-scan would have to agree
// with another parser on every comment, quote and declaration.
namespace XmlPropertyList {

std::optional<QVariantMap> dictionaryFrom(QByteArrayView bytes, int maximumDepth);

} // namespace XmlPropertyList
