#pragma once

#include "base/property_list.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QVariantMap>

// Writes files and folders below one root, counting what it wrote. Paths are relative to
// the root. It never replaces anything: a file that is already there is a failure. After
// the first failure every further call does nothing, so the caller checks `error()` once.
class TreeWriter {
public:
    explicit TreeWriter(QString root);

    const QString& root() const { return m_root; }
    // The absolute path of a relative one.
    QString absolute(const QString& relative) const { return m_root + u'/' + relative; }

    void folder(const QString& relative);
    void file(const QString& relative, const QByteArray& contents, bool executable = false);
    // `size` bytes that depend on nothing but the relative path.
    void randomFile(const QString& relative, qint64 size, bool executable = false);
    void plist(const QString& relative, const QVariantMap& dictionary,
               PropertyList::Format format = PropertyList::Format::xml);
    void link(const QString& relative, const QString& target);

    qint64 files() const { return m_files; }
    qint64 bytes() const { return m_bytes; }
    // The first failure, or empty when everything was written.
    const QString& error() const { return m_error; }

private:
    bool makeParent(const QString& relative);
    bool makeFolder(const QString& relative);
    void fail(const QString& relative, int error);

    QString m_root;
    QSet<QString> m_folders;
    qint64 m_files = 0;
    qint64 m_bytes = 0;
    QString m_error;
};
