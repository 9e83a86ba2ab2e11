// ornivex-bench-journal DIR [--files N] [--items K] [--rounds R]
//
// What recording a removal in the journal costs next to the removal itself. Writes N files
// (default 200,000) into K leftover folders (default 22) of a Home below DIR, removes them
// with the window's remover, to the Trash and then permanently, and times the journal's
// writes the user waits for (before and after the removal) on their own, and the flush that
// follows once the report is shown. Prints the times and the writes' share per mode, the
// median of R rounds (default 3). DIR must be missing or empty; it is left empty.

#include "removal/removal_journal.h"
#include "removal/remover.h"
#include "tree_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

struct Options {
    QString folder;
    qint64 files = 200'000;
    int items = 22;
    int rounds = 3;
};

std::optional<Options> parse(const QStringList& arguments) {
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == u"--files" && hasValue)
            options.files = arguments[++i].toLongLong();
        else if (argument == u"--items" && hasValue)
            options.items = arguments[++i].toInt();
        else if (argument == u"--rounds" && hasValue)
            options.rounds = arguments[++i].toInt();
        else if (options.folder.isEmpty() && !argument.startsWith(u'-'))
            options.folder = QDir(argument).absolutePath();
        else
            return std::nullopt;
    }
    if (options.folder.isEmpty() || options.files < 1 || options.items < 1 || options.rounds < 1)
        return std::nullopt;
    return options;
}

QList<Leftover> writeItems(const Options& options, const QString& round) {
    if (!QDir().mkpath(options.folder + u'/' + round))
        qFatal("cannot make %s", qPrintable(options.folder + u'/' + round));
    TreeWriter writer(options.folder + u'/' + round);
    QList<Leftover> items;
    for (int item = 0; item < options.items; ++item) {
        const QString folder =
            QStringLiteral("Users/b/Library/Caches/com.bench.item%1").arg(item, 3, 10, QChar(u'0'));
        for (qint64 file = item; file < options.files; file += options.items)
            writer.randomFile(folder + QStringLiteral("/%1/%2.dat").arg(file % 100).arg(file),
                              16 + file % 2000);
        Leftover leftover;
        leftover.url = FilePath(writer.absolute(folder));
        items.append(leftover);
    }
    writer.folder(QStringLiteral("Users/b/.local/share"));
    if (!writer.error().isEmpty())
        qFatal("%s", qPrintable(writer.error()));
    return items;
}

struct Timing {
    double removal = 0;
    // Both writes the user waits for: before the removal and after it.
    double journal = 0;
    double flush = 0;
};

Timing measure(const Options& options, RemovalMode mode, int round) {
    const QString name = QStringLiteral("round%1-%2").arg(round).arg(int(mode));
    const QList<Leftover> items = writeItems(options, name);
    const QString root = options.folder + u'/' + name;
    const Places places = Places::at(FilePath(root + QStringLiteral("/Users/b")), FilePath(root));
    qputenv("XDG_DATA_HOME",
            QFile::encodeName(places.home.path() + QStringLiteral("/.local/share")));
    const Remover remover(places);
    const RemovalJournal journal = RemovalJournal::of(places);
    Timing timing;
    QElapsedTimer clock;
    clock.start();
    const RemovalJournal::Begun begun = journal.begin({QStringLiteral("Bench")}, mode, items);
    timing.journal = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    RemovalReport report = remover.remove(
        items, {.mode = mode, .allowAdministrator = false, .stopsLaunchJobs = false});
    timing.removal = double(clock.nsecsElapsed()) / 1e6;
    if (!report.failed().isEmpty())
        qFatal("the removal failed: %s", qPrintable(report.failed().first().reason));
    clock.restart();
    journal.finish(begun, report);
    timing.journal += double(clock.nsecsElapsed()) / 1e6;
    if (report.journalError)
        qFatal("%s", qPrintable(*report.journalError));
    // What the user no longer waits for: the flush, once the report is shown.
    clock.restart();
    if (const std::optional<QString> error = journal.makeDurable(*report.journalID))
        qFatal("%s", qPrintable(*error));
    timing.flush = double(clock.nsecsElapsed()) / 1e6;
    QDir(root).removeRecursively();
    return timing;
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const std::optional<Options> options = parse(application.arguments());
    if (!options) {
        std::fputs("Usage: ornivex-bench-journal DIR [--files N] [--items K] [--rounds R]\n",
                   stderr);
        return 2;
    }
    for (const RemovalMode mode : {RemovalMode::trash, RemovalMode::permanent}) {
        QList<double> removals;
        QList<double> journals;
        QList<double> flushes;
        for (int round = 0; round < options->rounds; ++round) {
            const Timing timing = measure(*options, mode, round);
            removals.append(timing.removal);
            journals.append(timing.journal);
            flushes.append(timing.flush);
        }
        const double removal = median(removals);
        const double journal = median(journals);
        std::printf("%-9s %lld files in %d items: removal %.1f ms, journal %.2f ms (%.2f%%), "
                    "flush after the report %.1f ms\n",
                    mode == RemovalMode::trash ? "trash" : "permanent",
                    static_cast<long long>(options->files), options->items, removal, journal,
                    100 * journal / (removal + journal), median(flushes));
    }
    return 0;
}
