/*
 * Splits, joins and tidies paths purely as text, without asking the file system. Taking off or
 * reading the last component ignores trailing separators, and standardised() is the only operation
 * here that resolves "." and "..".
 */
#include "base/file_path.h"

#include <QStringList>

namespace {

// The size check keeps "/" from shrinking to nothing.
QStringView withoutTrailingSeparators(QStringView path) {
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// Already as standardising would write it: no empty, "." or ".." component and no trailing
// separator, "/" itself excepted. Most paths are, and are vetted many times each.
bool isStandard(QStringView path) {
    if (path == u"/")
        return true;
    const QStringView rest = path.startsWith(u'/') ? path.sliced(1) : path;
    if (rest.isEmpty())
        return false;
    for (const QStringView piece : rest.tokenize(u'/')) {
        if (piece.isEmpty() || piece == u"." || piece == u"..")
            return false;
    }
    return true;
}

} // namespace

FilePath FilePath::appending(const QString& component) const {
    if (m_path.endsWith(u'/'))
        return FilePath(m_path + component);
    return FilePath(m_path + u'/' + component);
}

QString FilePath::lastComponent() const {
    const QStringView path = withoutTrailingSeparators(m_path);
    if (path == u"/")
        return QStringLiteral("/");
    return path.mid(path.lastIndexOf(u'/') + 1).toString();
}

QString FilePath::extension() const {
    const QString name = lastComponent();
    const qsizetype dot = name.lastIndexOf(u'.');
    // -1 means no dot and 0 a leading one; "a.tar.gz" gives "gz".
    if (dot <= 0)
        return {};
    return name.mid(dot + 1);
}

FilePath FilePath::deletingLastComponent() const {
    const QStringView path = withoutTrailingSeparators(m_path);
    const qsizetype slash = path.lastIndexOf(u'/');
    // A lone relative name has no parent to give, so the result is empty; "/a" and "/" both give
    // "/".
    if (slash < 0)
        return FilePath();
    if (slash == 0)
        return FilePath(QStringLiteral("/"));
    return FilePath(path.left(slash).toString());
}

// Lexical only: "/a/link/../b" becomes "/a/b" wherever link leads.
FilePath FilePath::standardised() const {
    if (m_path.isEmpty() || isStandard(m_path))
        return *this;
    const bool absolute = m_path.startsWith(u'/');
    QStringList kept;
    for (const QString& piece : m_path.split(u'/', Qt::SkipEmptyParts)) {
        if (piece == u".")
            continue;
        if (piece == u"..") {
            // ".." removes the component before it. At the top of an absolute path it vanishes,
            // "/../x" giving "/x"; a relative path keeps it, since "../x" would otherwise name
            // another place.
            if (!kept.isEmpty() && kept.last() != u"..")
                kept.removeLast();
            else if (!absolute)
                kept.append(piece);
            continue;
        }
        kept.append(piece);
    }
    const QString joined = kept.join(u'/');
    if (absolute)
        return FilePath(u'/' + joined);
    // A relative path that cancels out, such as "a/..", still names the current folder.
    return FilePath(joined.isEmpty() ? QStringLiteral(".") : joined);
}
