/*
 * Imitates a dpkg-based machine on top of TreeBuilder. The constructor lays down Home and an empty
 * package database; later calls translate "~/x" and "/x" into the tree and add files, entries and
 * packages.
 */
#include "support/linux_tree.h"

#include <QFile>

LinuxTree::LinuxTree() {
    m_tree.folder(QStringLiteral("home/u"));
    m_tree.folder(QStringLiteral("var/lib/dpkg/info"));
    m_tree.folder(QStringLiteral("var/lib/dpkg/updates"));
    m_tree.file(QStringLiteral("var/lib/dpkg/status"));
}

Places LinuxTree::places() const {
    return Places::at(FilePath(home()), FilePath(root()), Layout::linux);
}

QString LinuxTree::path(const QString& written) const {
    // Only the tilde is cut, so the slash stays as separator.
    if (written.startsWith(u"~/"))
        return home() + written.mid(1);
    return root() + written;
}

QString LinuxTree::file(const QString& written, const QByteArray& contents) {
    // TreeBuilder takes paths relative to its root, without a leading slash.
    return m_tree.file(path(written).mid(root().size() + 1), contents);
}

QString LinuxTree::desktopEntry(const QString& written, const QStringList& lines) {
    return file(written, (QStringList{QStringLiteral("[Desktop Entry]")} + lines)
                             .join(u'\n')
                             .toUtf8() +
                             '\n');
}

void LinuxTree::package(const QString& name, const QStringList& paths) {
    // Each record ends in a line break and the join adds another, giving the blank line dpkg
    // expects between packages. The status file is rewritten whole each time.
    m_status.append(QStringLiteral("Package: %1\nStatus: install ok installed\n"
                                   "Architecture: amd64\nVersion: 1.0\n"
                                   "Maintainer: Test <test@example.org>\nDescription: test\n")
                        .arg(name));
    m_tree.file(QStringLiteral("var/lib/dpkg/status"), m_status.join(u'\n').toUtf8());
    m_tree.file(QStringLiteral("var/lib/dpkg/info/%1.list").arg(name),
                paths.join(u'\n').toUtf8() + '\n');
}
