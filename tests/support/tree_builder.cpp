/*
 * Builds real files, folders and links inside a temporary folder that goes away with the object.
 * Each builder method resolves its path against that folder and returns the absolute result;
 * plist() writes through file(), and bundle() combines folder() and plist(). A failed write, link
 * or folder ends the process through qFatal, so callers need not check for errors.
 */
#include "support/tree_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

TreeBuilder::TreeBuilder() {
    if (!m_dir.isValid())
        qFatal("cannot create a temporary folder: %s", qPrintable(m_dir.errorString()));
}

QString TreeBuilder::path(const QString& relative) const {
    return m_dir.filePath(relative);
}

void TreeBuilder::makeParent(const QString& absolute) {
    QDir().mkpath(QFileInfo(absolute).absolutePath());
}

QString TreeBuilder::folder(const QString& relative) {
    const QString absolute = path(relative);
    // mkpath also succeeds when the folder already exists, so asking twice for one folder is fine.
    if (!QDir().mkpath(absolute))
        qFatal("cannot create folder %s", qPrintable(absolute));
    return absolute;
}

QString TreeBuilder::file(const QString& relative, const QByteArray& contents) {
    const QString absolute = path(relative);
    makeParent(absolute);
    QFile file(absolute);
    // A short write counts as a failure too, so a full disk cannot leave a truncated fixture
    // behind.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(contents) != contents.size())
        qFatal("cannot write %s", qPrintable(absolute));
    return absolute;
}

QString TreeBuilder::fileOfSize(const QString& relative, qint64 size) {
    QByteArray contents(size, '\0');
    const QByteArray seed = relative.toUtf8();
    // The path's bytes repeat with the index added: for "a.log" and size 3 the bytes are 97+0,
    // 46+1 and 108+2, giving 97, 47, 110.
    for (qint64 i = 0; i < size; ++i)
        contents[i] = char(seed.isEmpty() ? i : seed[i % seed.size()] + i);
    return file(relative, contents);
}

QString TreeBuilder::link(const QString& relative, const QString& target) {
    const QString absolute = path(relative);
    makeParent(absolute);
    // symlink(2) directly: the link must hold `target` exactly as written, relative or not.
    if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(absolute).constData()) !=
        0)
        qFatal("cannot link %s", qPrintable(absolute));
    return absolute;
}

QString TreeBuilder::plist(const QString& relative, const QVariantMap& dictionary,
                           PropertyList::Format format) {
    return file(relative, PropertyList::bytesFromDictionary(dictionary, format));
}

QString TreeBuilder::bundle(const QString& relative, const QVariantMap& info,
                            PropertyList::Format format) {
    const QString absolute = folder(relative);
    if (!info.isEmpty())
        plist(relative + QStringLiteral("/Contents/Info.plist"), info, format);
    return absolute;
}
