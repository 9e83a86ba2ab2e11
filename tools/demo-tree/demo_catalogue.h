#pragma once

#include "base/property_list.h"

#include <QList>
#include <QString>

// The hand-made part of the demo tree: the applications and everything they left behind.
// Paths are written as on the disk the tree imitates: "~/" is the demo Home (Users/demo),
// any other path lies below the tree's root.
namespace DemoCatalogue {

struct Bundle {
    QString path;
    QString bundleName;  // empty: no CFBundleName
    QString displayName; // empty: no CFBundleDisplayName
    QString identifier;  // empty: no CFBundleIdentifier
    QString version;
    QString executable;
    qint64 executableSize = 0;
    PropertyList::Format infoFormat = PropertyList::Format::xml;
};

enum class Shape { data, folder, preferences, launchJob, receipt, link };

struct Item {
    Shape shape = Shape::data;
    QString path;
    // data: the file's size; preferences: the size of its saved state; receipt: the size
    // of its bill of materials.
    qint64 size = 0;
    // launchJob: the program it starts; link: the target; receipt: the package version.
    QString text;
    PropertyList::Format format = PropertyList::Format::xml;
};

// A leftover folder of the benchmark application. Its files multiply with the scale; they
// go into `layout` below the folder, named by number with `extension`.
struct BenchmarkFolder {
    QString path;
    QString layout;
    QString extension;
};

// Bundles inside other bundles (helpers, services, extensions) come after their host.
const QList<Bundle>& bundles();
const QList<Item>& items();

const QString& benchmarkAppName();
const QList<BenchmarkFolder>& benchmarkFolders();

} // namespace DemoCatalogue
