#pragma once

#include "places/places.h"
#include "support/tree_builder.h"

#include <QString>
#include <QStringList>

// A Linux machine in a throw-away tree: a root with the system's folders and a dpkg database
// (read by the real dpkg-query), and a Home in home/u.
class LinuxTree {
public:
    LinuxTree();

    TreeBuilder& tree() { return m_tree; }
    QString root() const { return m_tree.root(); }
    QString home() const { return m_tree.path(QStringLiteral("home/u")); }
    Places places() const;
    // Paths written as "~/x" for the Home, "/x" for the root.
    QString path(const QString& written) const;

    // A desktop entry below the root's or the Home's applications folder.
    QString desktopEntry(const QString& written, const QStringList& lines);
    // A package of the dpkg database in var/lib/dpkg owning `paths` ("/usr/...").
    void package(const QString& name, const QStringList& paths);
    QString file(const QString& written, const QByteArray& contents = "x");

private:
    TreeBuilder m_tree;
    QStringList m_status;
};
