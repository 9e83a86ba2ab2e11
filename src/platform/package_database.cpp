#include "platform/package_database.h"

#include "platform/file_system.h"
#include "platform/process_runner.h"

namespace {

// "pkg:amd64" names the package "pkg"; the architecture is not part of its name.
QString packageName(QStringView qualified) {
    const qsizetype colon = qualified.indexOf(u':');
    return (colon >= 0 ? qualified.left(colon) : qualified).trimmed().toString();
}

} // namespace

PackageDatabase::PackageDatabase(FilePath root, QString dpkgQuery)
    : m_root(std::move(root)), m_dpkgQuery(std::move(dpkgQuery)) {}

QHash<QString, QString> PackageDatabase::owners(const QList<QString>& paths) const {
    QHash<QString, QString> owners;
    const QString adminDirectory =
        FilePath(m_root.path() + QStringLiteral("/var/lib/dpkg")).standardised().path();
    if (paths.isEmpty() || !FileSystem::isRealDirectory(adminDirectory))
        return owners;
    QStringList arguments{QStringLiteral("--admindir=") + adminDirectory, QStringLiteral("-S"),
                          QStringLiteral("--")};
    arguments.append(paths);
    // dpkg-query exits with 1 when some path is owned by nothing; the lines of the others
    // still count.
    const Platform::ProcessResult result = Platform::run(m_dpkgQuery, arguments);
    if (result.status < 0)
        return owners;
    for (QStringView line : QStringView(result.output).split(u'\n', Qt::SkipEmptyParts)) {
        // "pkg1, pkg2:arch: /path"; diversion lines ("diversion by x from: /path") are no owner.
        if (line.startsWith(u"diversion by ") || line.startsWith(u"dpkg-query: "))
            continue;
        const qsizetype separator = line.indexOf(u": /");
        if (separator < 0)
            continue;
        const QString path = line.mid(separator + 2).toString();
        const QStringView packages = line.left(separator);
        if (paths.contains(path) && !owners.contains(path))
            owners.insert(path, packageName(packages.split(u',').first()));
    }
    return owners;
}

std::optional<QString> PackageDatabase::ownerOf(const FilePath& onDisk) const {
    const QString& path = onDisk.path();
    const QString& root = m_root.path();
    if (root != u"/" && !path.startsWith(root + u'/'))
        return std::nullopt;
    const QString systemPath = root == u"/" ? path : path.mid(root.size());
    const QString owner = owners({systemPath}).value(systemPath);
    return owner.isEmpty() ? std::nullopt : std::optional(owner);
}
