// Random paths to the guard. Whatever it accepts must be, by a plain re-statement of the
// rule that does not use the guard's own helpers, an application bundle outside the
// system's folders, or an item exactly one level (two for a nested location) below the
// folder of a scan location.
#include "catalogue/scan_location.h"
#include "removal/safety_guard.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct Setting {
    QString home;
    QString root;
};

// The first input byte picks one of these. They cover a Home with a trailing slash, a tree below
// another root, and a Home that is itself the top folder.
const std::array settings{
    Setting{QStringLiteral("/Users/u"), QStringLiteral("/")},
    Setting{QStringLiteral("/home/u/"), QStringLiteral("/")},
    Setting{QStringLiteral("/var/root"), QStringLiteral("/")},
    Setting{QStringLiteral("/tmp/demo/Users/u"), QStringLiteral("/tmp/demo")},
    Setting{QStringLiteral("/"), QStringLiteral("/private")},
};

[[noreturn]] void violation(const char* rule, const QString& path) {
    std::fprintf(stderr, "guard accepted %s: %s\n", rule, path.toUtf8().constData());
    std::abort();
}

QStringList pieces(const QString& path) {
    return path.split(u'/', Qt::SkipEmptyParts);
}

QString joined(const QStringList& pieces) {
    return u'/' + pieces.join(u'/');
}

// /var, /tmp and /etc are the same folders as below /private.
QStringList spellings(const QString& folder) {
    for (const char* alias : {"/var/", "/tmp/", "/etc/"}) {
        const QString plain = QString::fromLatin1(alias);
        // The slash that ends each alias keeps /variant from matching /var/. Dropping the 8
        // characters of /private turns /private/var/db into /var/db.
        if (folder.startsWith(QStringLiteral("/private") + plain))
            return {folder, folder.mid(8)};
        if (folder.startsWith(plain))
            return {folder, QStringLiteral("/private") + folder};
    }
    return {folder};
}

bool isBundleOutsideTheSystem(const QString& path) {
    const QString name = pieces(path).value(pieces(path).size() - 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0 || name.mid(dot + 1).toLower() != u"app")
        return false;
    for (const char* system :
         {"/System/", "/Library/Apple/", "/usr/", "/bin/", "/sbin/", "/private/"}) {
        if (path.startsWith(QString::fromLatin1(system)))
            return false;
    }
    return true;
}

bool liesJustBelowALocation(const QString& path, const QList<ScanLocation>& locations) {
    const QStringList parts = pieces(path);
    for (const ScanLocation& location : locations) {
        for (const QString& folder : spellings(location.url.path())) {
            const QStringList base = pieces(folder);
            // Whole components are compared, so Caches2 does not count as below Caches. A path
            // shorter than the folder differs here as well, which keeps depth from going negative.
            if (parts.mid(0, base.size()) != base)
                continue;
            const qsizetype depth = parts.size() - base.size();
            // For a folder /Users/u/Library/Caches of 4 pieces, /Users/u/Library/Caches/x has 5,
            // so depth 1. Depth 0, the folder itself, does not count.
            if (depth == 1 || (depth == 2 && location.nested))
                return true;
        }
    }
    return false;
}

void check(const QString& raw, const Setting& setting, const QList<ScanLocation>& locations) {
    if (!raw.startsWith(u'/'))
        violation("a relative path", raw);
    for (QChar c : raw) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            violation("a control character", raw);
    }
    const QStringList parts = pieces(raw);
    if (parts.contains(u".") || parts.contains(u".."))
        violation("a relative component", raw);
    // Repeated and trailing slashes vanish, so //Users/u/ is compared as /Users/u, with the Home
    // and root normalised the same way.
    const QString path = joined(parts);
    if (path == u"/" || path == joined(pieces(setting.home)) ||
        path == joined(pieces(setting.root)))
        violation("a top-level folder", raw);
    // The name and location rules below do not apply to bundles. The top-level test comes first,
    // since a Home could itself end in .app.
    if (isBundleOutsideTheSystem(path))
        return;
    // last() needs a non-empty list: a path without components became / and was stopped above.
    const QString name = parts.last().toLower();
    if (name.startsWith(u"com.apple.") || name.contains(u".com.apple."))
        violation("an Apple item", raw);
    for (const ScanLocation& location : locations) {
        if (spellings(location.url.path()).contains(path))
            violation("a location's own folder", raw);
    }
    if (!liesJustBelowALocation(path, locations))
        violation("a path outside the locations", raw);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and kept for later ones. guards and tables follow the order of
    // settings, so one index picks matching entries from all three.
    static const auto guards = [] {
        QList<SafetyGuard> built;
        for (const Setting& setting : settings)
            built.append(SafetyGuard(Places::at(FilePath(setting.home), FilePath(setting.root))));
        return built;
    }();
    static const auto tables = [] {
        QList<QList<ScanLocation>> built;
        for (const Setting& setting : settings) {
            const Places places = Places::at(FilePath(setting.home), FilePath(setting.root));
            built.append(scanLocations(places.home, places.root));
        }
        return built;
    }();
    if (size == 0)
        return 0;
    // With five settings, a first byte of 7 picks index 2, the Home /var/root. The remaining bytes
    // are the path, empty when only one byte came.
    const size_t which = data[0] % settings.size();
    const QString raw =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    // Only acceptance is checked; a refusal, even of a removable item, is no finding.
    if (guards[which].isRemovable(FilePath(raw)))
        check(raw, settings[which], tables[which]);
    return 0;
}
