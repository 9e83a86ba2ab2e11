// Runs one removal in a process of its own and prints the report, for what a test process
// cannot do to itself: drop root rights so that the kernel refuses a removal, run with
// another environment, stack or descriptor limit, or in a mount namespace of its own.
//
// removal_child [--as-nobody] [--administrator] [--tools DIR] --home H --root R
//               --mode trash|permanent PATH...
// Every item weighs 1000 bytes. Output: what the removal promised before it began,
// "preview\tPATH\tVERDICT", then "removed\tPATH", "failed\tPATH\tREASON", "freed\tN".
// Exit status 3: the process could not switch to the unprivileged user.

#include "removal/remover.h"

#include <QCoreApplication>
#include <QTextStream>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

bool becomeNobody() {
    if (geteuid() != 0)
        return true; // already unprivileged
    const passwd* nobody = getpwnam("nobody");
    return nobody && setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 &&
           setuid(nobody->pw_uid) == 0 && geteuid() != 0;
}

struct Request {
    bool administrator = false;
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

} // namespace

int main(int argc, char** argv) {
    const bool asNobody = argc > 1 && QByteArray(argv[1]) == "--as-nobody";
    if (asNobody && !becomeNobody())
        return 3;
    QCoreApplication application(argc, argv);
    const Request request = parse(application.arguments());
    const Remover remover(Places::at(FilePath(request.home), FilePath(request.root)),
                          request.tools);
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
    return 0;
}
