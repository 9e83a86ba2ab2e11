#pragma once

#include "base/property_list.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

// A throw-away folder tree for one test. Every call takes a path relative to the tree,
// creates the missing parent folders and returns the absolute path it made.
class TreeBuilder {
public:
    TreeBuilder();

    QString root() const { return m_dir.path(); }
    QString path(const QString& relative) const;

    QString folder(const QString& relative);
    QString file(const QString& relative, const QByteArray& contents = {});
    // A file of `size` bytes whose contents differ from file to file.
    QString fileOfSize(const QString& relative, qint64 size);
    QString link(const QString& relative, const QString& target);
    QString plist(const QString& relative, const QVariantMap& dictionary,
                  PropertyList::Format format = PropertyList::Format::xml);
    // An application bundle with Contents/Info.plist holding `info` (none when empty).
    QString bundle(const QString& relative, const QVariantMap& info = {},
                   PropertyList::Format format = PropertyList::Format::xml);

private:
    void makeParent(const QString& absolute);

    QTemporaryDir m_dir;
};
