/*
 * Fills a new or empty folder with a reproducible tree of small files for size measurements. main
 * takes --files and its value out of the arguments, so that exactly one folder must remain, and
 * prepares that folder before TreeWriter gets its path. Each file's size is drawn from a generator
 * seeded with its own relative path, so it depends on neither the other files nor their count.
 */
#include "seeded_random.h"
#include "tree_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr auto usage = R"(Usage: ornivex-bench-folder DIR [--files N]

Writes N files (default 200,000) of 16 bytes to 2 KB into DIR, a thousand to a
sub-folder (DIR/000/000000.dat, ...), so that one folder holds a large tree whose
size can be measured. DIR must be missing or empty. The same arguments always write
the same files. Exit status: 0 written, 1 a write failed, 2 bad arguments.
)";

constexpr qint64 filesPerFolder = 1000;

int fail(int status, const QString& message) {
    std::fprintf(stderr, "ornivex-bench-folder: %s\n", qPrintable(message));
    return status;
}

// Creates a missing folder; an existing one must be an empty real folder.
bool prepareFolder(const QString& path) {
    const QFileInfo info(path);
    // A dangling link does not exist for QFileInfo, so the second test sends it on to be refused
    // below.
    if (!info.exists() && !info.isSymLink())
        return QDir().mkpath(path);
    // Hidden and System make dotfiles and broken links count as content; without them a folder
    // holding only those would pass as empty.
    return info.isDir() && !info.isSymLink() &&
           QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                              QDir::NoDotAndDotDot);
}

void writeFiles(TreeWriter& writer, qint64 count) {
    for (qint64 n = 0; n < count; ++n) {
        // File 12345 becomes 012/012345.dat. The widths are minimums: file 1000000 becomes
        // 1000/1000000.dat, so names stay unique.
        const QString relative = u"%1/%2.dat"_s.arg(n / filesPerFolder, 3, 10, QLatin1Char('0'))
                                     .arg(n, 6, 10, QLatin1Char('0'));
        writer.randomFile(relative, SeededRandom(relative).between(16, 2047));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    if (arguments.contains(u"--help"_s) || arguments.contains(u"-h"_s)) {
        std::fputs(usage, stdout);
        return 0;
    }
    qint64 count = 200'000;
    const qsizetype option = arguments.indexOf(u"--files"_s);
    if (option >= 0) {
        bool ok = false;
        // With --files last, value() gives an empty string, which fails to parse and ends in
        // status 2.
        count = arguments.value(option + 1).toLongLong(&ok);
        if (!ok || count < 1)
            return fail(2, u"--files needs a positive whole number"_s);
        arguments.remove(option, 2);
    }
    if (arguments.size() != 1 || arguments.first().startsWith(u'-'))
        return fail(2, u"give exactly one folder to write into; see --help"_s);

    const QString root = QFileInfo(arguments.first()).absoluteFilePath();
    if (!prepareFolder(root))
        return fail(2, root + u" is not a new or empty folder"_s);
    TreeWriter writer(root);
    writeFiles(writer, count);
    if (!writer.error().isEmpty())
        return fail(1, writer.error());
    std::printf("Wrote %lld files and %lld bytes into %s\n", writer.files(), writer.bytes(),
                qPrintable(root));
    return 0;
}
