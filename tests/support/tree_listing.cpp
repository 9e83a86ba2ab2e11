/*
 * Turns a folder tree into sorted text lines that two snapshots can be compared by. The walk takes
 * each entry's mode and owner from lstat, and contentsDigest adds what the entry holds.
 */
#include "support/tree_listing.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString contentsDigest(const QString& path, const struct stat& status) {
    // Links come first and are not opened, so a link is recorded by its target and not by the
    // target's contents.
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("-> ") + QFile::symLinkTarget(path);
    if (!S_ISREG(status.st_mode))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(unreadable)");
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

QStringList treeListing(const QString& root, const QStringList& skipped) {
    QStringList lines;
    // System brings in broken links, sockets and pipes, which the iterator would otherwise pass
    // over.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size() + 1);
        // This is a plain text prefix: "Library" also leaves out "Library2/x".
        if (std::any_of(skipped.begin(), skipped.end(),
                        [&](const QString& skip) { return relative.startsWith(skip); }))
            continue;
        struct stat status {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
            continue;
        lines.append(QStringLiteral("%1\t%2\t%3\t%4")
                         .arg(relative, QString::number(status.st_mode, 8),
                              QString::number(status.st_uid), contentsDigest(path, status)));
    }
    // The iterator promises no order, so equal trees could otherwise list differently.
    lines.sort();
    return lines;
}
