// Runs one removal in a process of its own and prints the report, for what a test process
// cannot do to itself: drop root rights so that the kernel refuses a removal, run with
// another environment, stack or descriptor limit, or in a mount namespace of its own.
//
// removal_child [--as-nobody | --as-user NAME] [--administrator] [--tools DIR]
//               [--put-back [--put-back-helper PATH]] --home H --root R
//               --mode trash|permanent PATH...
// Every item weighs 1000 bytes. Output: what the removal promised before it began,
// "preview\tPATH\tVERDICT", then "removed\tPATH", "failed\tPATH\tREASON", "freed\tN".
// With --put-back the removal is recorded in the journal as the window records it and then
// put back with the same rights and tools (or another helper): "restored\tPATH",
// "unrestored\tPATH\tREASON".
// Exit status 3: the process could not switch to the unprivileged user.

#include "removal/put_back.h"
#include "removal/removal_journal.h"
#include "removal/remover.h"

#include <QCoreApplication>
#include <QTextStream>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

bool becomeUser(const char* name) {
    if (geteuid() != 0)
        return true; // already unprivileged
    const passwd* user = getpwnam(name);
    return user && setgroups(0, nullptr) == 0 && setgid(user->pw_gid) == 0 &&
           setuid(user->pw_uid) == 0 && geteuid() != 0;
}

// The user to become, from the first arguments, acted on before anything else runs.
const char* userToBecome(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--as-nobody")
        return "nobody";
    if (argc > 2 && QByteArray(argv[1]) == "--as-user")
        return argv[2];
    return nullptr;
}

struct Request {
    bool administrator = false;
    bool putsBack = false;
    QString putBackHelper = QStringLiteral(ORNIVEX_ADMINISTRATOR_HELPER);
    SystemTools tools{.administratorHelper = QStringLiteral(ORNIVEX_ADMINISTRATOR_HELPER)};
    QString home;
    QString root;
    Remover::Mode mode = Remover::Mode::permanent;
    QList<Leftover> items;
};

Request parse(const QStringList& arguments) {
    Request request;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const auto value = [&] { return i + 1 < arguments.size() ? arguments[++i] : QString(); };
        if (argument == u"--as-nobody") {
            continue; // acted on before anything else runs
        } else if (argument == u"--as-user") {
            value();
        } else if (argument == u"--put-back") {
            request.putsBack = true;
        } else if (argument == u"--put-back-helper") {
            request.putBackHelper = value();
        } else if (argument == u"--administrator") {
            request.administrator = true;
        } else if (argument == u"--tools") {
            const QString folder = value();
            request.tools.launchctl = folder + QStringLiteral("/launchctl");
            request.tools.osascript = folder + QStringLiteral("/osascript");
            request.tools.pkexec = folder + QStringLiteral("/pkexec");
        } else if (argument == u"--home") {
            request.home = value();
        } else if (argument == u"--root") {
            request.root = value();
        } else if (argument == u"--mode") {
            request.mode = value() == u"trash" ? Remover::Mode::trash : Remover::Mode::permanent;
        } else {
            Leftover item;
            item.url = FilePath(argument);
            item.size = 1000;
            request.items.append(item);
        }
    }
    return request;
}

void putBack(const Places& places, const Request& request, const RemovalReport& report,
             QTextStream& out) {
    const RemovalJournal journal = RemovalJournal::of(places);
    const auto recorded = journal.record({}, request.mode, report, QDateTime::currentDateTime());
    if (const QString* error = std::get_if<QString>(&recorded)) {
        out << "unrestored\t\t" << *error << '\n';
        return;
    }
    JournalEntry entry = std::get<JournalEntry>(recorded);
    SystemTools tools = request.tools;
    tools.administratorHelper = request.putBackHelper;
    const PutBackReport putBack = Restorer(places, tools).putBack(entry, request.administrator);
    for (const FilePath& url : putBack.restored)
        out << "restored\t" << url.path() << '\n';
    for (const RemovalReport::Failure& failure : putBack.failed)
        out << "unrestored\t" << failure.url.path() << '\t' << failure.reason << '\n';
}

} // namespace

int main(int argc, char** argv) {
    if (const char* user = userToBecome(argc, argv); user && !becomeUser(user))
        return 3;
    QCoreApplication application(argc, argv);
    const Request request = parse(application.arguments());
    const Places places = Places::at(FilePath(request.home), FilePath(request.root));
    const Remover remover(places, request.tools);
    const RemovalOptions options{.mode = request.mode,
                                 .allowAdministrator = request.administrator,
                                 .stopsLaunchJobs = true,
                                 .monitor = nullptr};
    const QList<RemovalPreview> previews = remover.preview(request.items, options);
    const RemovalReport report = remover.remove(request.items, options);
    QTextStream out(stdout);
    for (qsizetype i = 0; i < previews.size(); ++i)
        out << "preview\t" << request.items[i].url.path() << '\t' << previews[i].text() << '\n';
    for (const FilePath& url : report.removed())
        out << "removed\t" << url.path() << '\n';
    for (const RemovalReport::Failure& failure : report.failed())
        out << "failed\t" << failure.url.path() << '\t' << failure.reason << '\n';
    out << "freed\t" << report.freedBytes << '\n';
    if (request.putsBack)
        putBack(places, request, report, out);
    return 0;
}
