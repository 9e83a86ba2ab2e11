/*
 * Feeds word lists to parseCommandLine and compares the typed values that come back. Results are
 * nested: a CliResult holds a CliError or an Invocation, and an Invocation can hold a CommandLine,
 * whose request is again one of several types, or a HelpRequest. The flag tests peel these layers
 * through requestOf, while the tests on option order and on help unpack them directly. The slots
 * share no state, so they can run in any order.
 */
#include "cli/command_line.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The request of a command line; nothing when it does not parse into one of that command.
template <typename Request> std::optional<Request> requestOf(const QStringList& arguments) {
    const CliResult<Invocation> parsed = parseCommandLine(arguments);
    if (const CliError* error = std::get_if<CliError>(&parsed)) {
        // Logs the parser's message, since the caller only sees an empty optional. A line that
        // parses into help or another command's request returns empty without a message.
        qWarning("%s", qPrintable(error->message));
        return std::nullopt;
    }
    // The pointer refers into parsed, so the request is copied out before parsed goes away.
    const auto* commandLine = std::get_if<CommandLine>(&std::get<Invocation>(parsed));
    if (!commandLine || !std::holds_alternative<Request>(commandLine->request))
        return std::nullopt;
    return std::get<Request>(commandLine->request);
}

} // namespace

// The words of the command line against what each command is told; how they reach the disk
// is the business of the tests that run the program.
class CommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void optionsMeanTheSameWhereverTheyStand() {
        // Both lists say the same thing: options stand before or after the command word, and
        // values follow either "=" or a space. The second also puts --select between A and B,
        // which must still arrive as A, B.
        for (const QStringList& arguments :
             {QStringList{"--layout", "linux", "--json", "--root=/r", "--home", "/r/h", "uninstall",
                          "--select=all", "--no-admin", "A", "B"},
              QStringList{"uninstall", "A", "--select", "all", "B", "--json", "--no-admin",
                          "--layout=linux", "--home=/r/h", "--root", "/r"}}) {
            const CliResult<Invocation> parsed = parseCommandLine(arguments);
            // QVERIFY leaves the test on failure, so a parse error is reported here instead of
            // making std::get throw below.
            QVERIFY(std::holds_alternative<Invocation>(parsed));
            const CommandLine commandLine = std::get<CommandLine>(std::get<Invocation>(parsed));
            QCOMPARE(commandLine.places.root, u"/r"_s);
            QCOMPARE(commandLine.places.home, u"/r/h"_s);
            QCOMPARE(commandLine.places.layout, Layout::linux);
            QVERIFY(commandLine.json);
            const auto request = std::get<UninstallRequest>(commandLine.request);
            QCOMPARE(request.apps, (QStringList{"A", "B"}));
            QVERIFY(request.selectsAll);
            QVERIFY(!request.allowAdministrator);
            // Neither list sets these three, so their defaults are checked.
            QCOMPARE(request.mode, RemovalMode::trash);
            QVERIFY(!request.dryRun);
            QVERIFY(!request.confirmed);
        }
    }

    void eachFlagReachesItsCommand() {
        const auto remove = requestOf<RemoveRequest>({"remove", "--permanent", "--yes", "/x"});
        // An empty optional must stop the test here, because the lines below dereference it.
        QVERIFY(remove);
        QCOMPARE(remove->paths, QStringList{"/x"});
        QCOMPARE(remove->mode, RemovalMode::permanent);
        QVERIFY(remove->confirmed);
        QVERIFY(remove->allowAdministrator);

        const auto scan = requestOf<ScanRequest>({"scan", "--no-sizes", "--exact", "Writer"});
        QVERIFY(scan);
        QCOMPARE(scan->app, u"Writer"_s);
        QVERIFY(!scan->computeSizes);
        QCOMPARE(scan->search, LeftoverSearch::exact);
        const auto scanAll = requestOf<ScanRequest>({"scan", "--all"});
        QVERIFY(scanAll);
        // With --all no app is named, so the field stays empty.
        QVERIFY(!scanAll->app);
        QVERIFY(scanAll->computeSizes);
        QCOMPARE(scanAll->search, LeftoverSearch::withRelated);

        const auto script = requestOf<AdminScriptRequest>(
            {"admin-script", "--applescript", "--stamp", "2026-01-02 03.04.05", "/x", "/y"});
        QVERIFY(script);
        QCOMPARE(script->form, AdminScriptRequest::Form::appleScript);
        // The stamp is one argument with a space inside and dots in the time: 03.04.05 reads as
        // 3:04:05.
        QCOMPARE(script->stamp, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        QCOMPARE(script->paths, (QStringList{"/x", "/y"}));
        const auto plainScript = requestOf<AdminScriptRequest>({"admin-script", "/x"});
        QVERIFY(plainScript);
        QCOMPARE(plainScript->form, AdminScriptRequest::Form::helperCommandLine);
        QVERIFY(!plainScript->stamp);

        const auto last = requestOf<RestoreRequest>({"restore", "--last", "--yes"});
        QVERIFY(last);
        // --last takes the place of an ID, so none is stored.
        QVERIFY(!last->removalID);
        QVERIFY(last->confirmed);
        const auto restore = requestOf<RestoreRequest>({"restore", "--no-admin", "7"});
        QVERIFY(restore);
        QCOMPARE(restore->removalID, u"7"_s);
        QVERIFY(!restore->allowAdministrator);
        QVERIFY(!restore->confirmed);
    }

    // After "--" every word is the command's, even one that looks like an option.
    void theEndOfOptionsLeavesWordsAsWritten() {
        const auto check = requestOf<CheckRequest>({"check", "--", "--help", "-h", "--json"});
        QVERIFY(check);
        QCOMPARE(check->paths, (QStringList{"--help", "-h", "--json"}));
        // The command word itself may also follow "--".
        QVERIFY(requestOf<AppsRequest>({"--", "apps"}));
    }

    void helpNamesTheCommandAskedAbout() {
        const auto helpOf = [](const QStringList& arguments) {
            const CliResult<Invocation> parsed = parseCommandLine(arguments);
            // Throws unless the line parsed into a help request, which fails the test.
            const auto& help = std::get<HelpRequest>(std::get<Invocation>(parsed));
            return help.command ? help.command->name : u"(all)"_s;
        };
        QCOMPARE(helpOf({"restore", "--help"}), u"restore"_s);
        // Help wins although it comes first: the command is still found past --json, and X does
        // not matter.
        QCOMPARE(helpOf({"-h", "--json", "scan", "X"}), u"scan"_s);
        QCOMPARE(helpOf({"--help"}), u"(all)"_s);
        // An unknown command next to --help gives the general help, not an error.
        QCOMPARE(helpOf({"--help", "frob"}), u"(all)"_s);
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output is included after it.
QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
