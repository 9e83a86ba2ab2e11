// ornivex-bench-journal DIR [--files N] [--items K] [--rounds R]
//
// What recording a removal in the journal costs next to the removal itself. Writes N files
// (default 200,000) into K leftover folders (default 22) of a Home below DIR, removes them
// with the window's remover, to the Trash and then permanently, and times in the same run the
// removal and the journal's writes the user waits for (the pending entry the remover asks for
// once its items are vetted, and the outcome after it), then the flush that follows once the
// report is shown. Each Home has removed something before, so its history folder exists, and
// its tree has reached the disk before it is removed, as a user's old files have. Prints the
// median of R rounds (default 5) per mode. DIR must be missing or empty; it is left empty.

#include "removal/removal_journal.h"
#include "removal/remover.h"
#include "tree_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct Options {
    QString folder;
    qint64 files = 200'000;
    int items = 22;
    int rounds = 5;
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
    // The two writes the user waits for: before the first item moves and after the last.
    double pending = 0;
    double outcome = 0;
    double flush = 0;

    double journal() const { return pending + outcome; }
};

double millisecondsSince(const QElapsedTimer& clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

// What a Home that has removed before holds, on the disk: its history folder, and a tree
// that was not written a moment ago.
void settle(const RemovalJournal& journal, const QString& root) {
    const auto earlier = journal.record({QStringLiteral("Earlier")}, RemovalMode::trash, {},
                                        QDateTime::currentDateTime());
    if (const QString* error = std::get_if<QString>(&earlier))
        qFatal("%s", qPrintable(*error));
    const int folder = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY);
    if (folder < 0 || ::syncfs(folder) != 0)
        qFatal("cannot flush %s", qPrintable(root));
    ::close(folder);
}

Timing measure(const Options& options, RemovalMode mode, int round) {
    const QString name = QStringLiteral("round%1-%2").arg(round).arg(int(mode));
    const QList<Leftover> items = writeItems(options, name);
    const QString root = options.folder + u'/' + name;
    const Places places = Places::at(FilePath(root + QStringLiteral("/Users/b")), FilePath(root));
    qputenv("XDG_DATA_HOME",
            QFile::encodeName(places.home.path() + QStringLiteral("/.local/share")));
    const Remover remover(places);
    const RemovalJournal journal = RemovalJournal::of(places);
    settle(journal, root);

    Timing timing;
    RemovalJournal::Begun begun;
    const RemovalOptions::BeforeRemoving begin =
        journal.beginInto(begun, {QStringLiteral("Bench")}, mode);
    QElapsedTimer clock;
    clock.start();
    RemovalReport report =
        remover.remove(items, {.mode = mode,
                               .allowAdministrator = false,
                               .stopsLaunchJobs = false,
                               .beforeRemoving = [&](const QList<Leftover>& vetted) {
                                   QElapsedTimer beginning;
                                   beginning.start();
                                   begin(vetted);
                                   timing.pending = millisecondsSince(beginning);
                               }});
    timing.removal = millisecondsSince(clock) - timing.pending;
    if (!report.failed().isEmpty())
        qFatal("the removal failed: %s", qPrintable(report.failed().first().reason));
    clock.restart();
    journal.finish(begun, report);
    timing.outcome = millisecondsSince(clock);
    if (report.journalError)
        qFatal("%s", qPrintable(*report.journalError));
    // What the user no longer waits for: the flush, once the report is shown.
    clock.restart();
    if (const std::optional<QString> error = journal.makeDurable(*report.journalID))
        qFatal("%s", qPrintable(*error));
    timing.flush = millisecondsSince(clock);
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
        QList<double> pendings;
        QList<double> outcomes;
        QList<double> journals;
        QList<double> shares;
        QList<double> flushes;
        for (int round = 0; round < options->rounds; ++round) {
            const Timing timing = measure(*options, mode, round);
            removals.append(timing.removal);
            pendings.append(timing.pending);
            outcomes.append(timing.outcome);
            journals.append(timing.journal());
            shares.append(100 * timing.journal() / (timing.removal + timing.journal()));
            flushes.append(timing.flush);
        }
        std::printf("%-9s %lld files in %d items, median of %d rounds: removal %.2f ms, "
                    "journal %.3f ms (pending %.3f, outcome %.3f; %.2f%% of removal and "
                    "journal), flush after the report %.1f ms\n",
                    mode == RemovalMode::trash ? "trash" : "permanent",
                    static_cast<long long>(options->files), options->items, options->rounds,
                    median(removals), median(journals), median(pendings), median(outcomes),
                    median(shares), median(flushes));
    }
    return 0;
}
