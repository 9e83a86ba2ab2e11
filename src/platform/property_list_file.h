#pragma once

#include "base/property_list.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

// Property lists read from disk; the parsing itself stays with the values in base.
namespace PropertyList {

// The top-level dictionary of the property list at `path`, or nothing when the file cannot
// be read or its contents are refused by `dictionaryFromBytes`.
std::optional<QVariantMap> dictionaryFromFile(const QString& path);

// The bytes of a file that may be read as a property list: a regular file (links followed)
// within the size limit, opened without blocking, so that a FIFO planted under a property
// list's name cannot stall a scan.
std::optional<QByteArray> fileContents(const QString& path);

} // namespace PropertyList
