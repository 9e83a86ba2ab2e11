/*
 * Checks the shell command that removes items as administrator, and its wrapping as AppleScript,
 * in three ways. Fixed rows compare the command's exact text; a real `/bin/sh` then runs it on a
 * tree full of awkward names, and the tree's contents before and after are compared; last, a small
 * reader of AppleScript literals undoes the wrapping and must return the same command. The shared
 * stamp and list of names tie these together, and the stamp also appears word for word in the
 * expected texts.
 */
#include "platform/process_runner.h"
#include "removal/administrator_script.h"
#include "support/tree_builder.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// 3 May 2024, 14:05:09, with dots in the time. The `script` rows spell it out and
// `stampFormatsTheGivenTime` derives it, so all must change together.
const QString stamp = u"2024-05-03 14.05.09"_s;

// Names that break a script built without care: quotes of both kinds, a backslash (also
// before a letter AppleScript would read as an escape), shell expansions, separators, a
// leading dash, spaces and letters outside Latin.
const QStringList nastyNames{u"it's"_s,
                             u"say \"hi\""_s,
                             u"back\\slash \\n"_s,
                             u"$HOME and ${PATH}"_s,
                             u"`id` $(id)"_s,
                             u"  spaced  out "_s,
                             u"-rf"_s,
                             u"semi; colon && |"_s,
                             u"glob * ?"_s,
                             u"Ünïcødé 日本語 ملف"_s,
                             u"com.example.daemon.plist"_s};

QList<FilePath> urlsIn(const QString& folder, const QStringList& names) {
    QList<FilePath> urls;
    for (const QString& name : names)
        urls.append(FilePath(folder + u'/' + name));
    return urls;
}

// Every path below `folder`, relative to it, links not followed.
QSet<QString> treeContents(const QString& folder) {
    QSet<QString> contents;
    // Without `Hidden` the walk would miss `home/.Trash` and everything moved into it. `System`
    // adds broken links and special files.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        contents.insert(QDir(folder).relativeFilePath(it.next()));
    return contents;
}

// Reads the string literal of `statement` as AppleScript does; nothing when the statement is
// not the literal wrapped in the expected words, or holds an escape AppleScript rejects.
std::optional<QString> appleScriptLiteral(const QString& statement) {
    const QString opening = u"do shell script \""_s;
    const QString closing = u"\" with administrator privileges"_s;
    if (!statement.startsWith(opening))
        return std::nullopt;
    QString text;
    for (qsizetype i = opening.size(); i < statement.size(); ++i) {
        const QChar c = statement[i];
        // The first quote without a backslash ends the literal. What follows, counted from that
        // quote, must be exactly the closing words, so a quote left unescaped inside the command
        // makes the statement unreadable.
        if (c == u'"')
            return statement.mid(i) == closing ? std::optional(text) : std::nullopt;
        if (c != u'\\') {
            text += c;
            continue;
        }
        // Steps onto the character after the backslash; a statement that ends in a lone backslash
        // has none.
        if (++i == statement.size())
            return std::nullopt;
        switch (statement[i].unicode()) {
        case u'\\':
            text += u'\\';
            break;
        case u'"':
            text += u'"';
            break;
        case u'n':
            text += u'\n';
            break;
        case u'r':
            text += u'\r';
            break;
        case u't':
            text += u'\t';
            break;
        default:
            return std::nullopt;
        }
    }
    // The text ran out before a closing quote.
    return std::nullopt;
}

} // namespace

class AdministratorScriptTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void script_data() {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<RemovalMode>("mode");
        QTest::addColumn<QString>("script");
        // The daemon is unloaded first, while its plist is still at the path given; the ordinary
        // folder gets no such step. Commands are joined with `;`, so one that fails does not stop
        // the rest, and the final `true` sets the exit status.
        QTest::newRow("daemon and folder to the Trash")
            << QStringList{u"/Library/LaunchDaemons/com.example.daemon.plist"_s,
                           u"/Library/Application Support/Example"_s}
            << RemovalMode::trash
            << u"/bin/launchctl bootout system '/Library/LaunchDaemons/com.example.daemon.plist' 2>/dev/null; /bin/mv -n -- '/Library/LaunchDaemons/com.example.daemon.plist' '/Users/u/.Trash/com.example.daemon.plist 2024-05-03 14.05.09'; /bin/mv -n -- '/Library/Application Support/Example' '/Users/u/.Trash/Example 2024-05-03 14.05.09'; true"_s;
        // On a volume that ignores case these three names are one, and `mv -n` would leave the
        // second and third where they were. The numbers 2 and 3 after the stamp keep the targets
        // apart, counted without regard to case.
        QTest::newRow("names differing only in case")
            << QStringList{u"/Library/Caches/Example"_s, u"/Library/Logs/example"_s,
                           u"/Library/Preferences/EXAMPLE"_s}
            << RemovalMode::trash
            << u"/bin/mv -n -- '/Library/Caches/Example' '/Users/u/.Trash/Example 2024-05-03 14.05.09'; /bin/mv -n -- '/Library/Logs/example' '/Users/u/.Trash/example 2024-05-03 14.05.09 2'; /bin/mv -n -- '/Library/Preferences/EXAMPLE' '/Users/u/.Trash/EXAMPLE 2024-05-03 14.05.09 3'; true"_s;
        // The apostrophe closes the quoted text, is written as `\'`, and the quoting opens again.
        // The doubled backslash belongs to the C++ literal.
        QTest::newRow("deleted daemon, no Trash")
            << QStringList{u"/Library/LaunchDaemons/com.example.daemon.plist"_s,
                           u"/Library/Caches/it's"_s}
            << RemovalMode::permanent
            << u"/bin/launchctl bootout system '/Library/LaunchDaemons/com.example.daemon.plist' 2>/dev/null; /bin/rm -rf -- '/Library/LaunchDaemons/com.example.daemon.plist'; /bin/rm -rf -- '/Library/Caches/it'\\''s'; true"_s;
        QTest::newRow("one item") << QStringList{u"/Library/Caches/x"_s} << RemovalMode::permanent
                                  << u"/bin/rm -rf -- '/Library/Caches/x'; true"_s;
    }
    void script() {
        QFETCH(QStringList, paths);
        QFETCH(RemovalMode, mode);
        QFETCH(QString, script);
        QList<FilePath> urls;
        for (const QString& path : paths)
            urls.append(FilePath(path));
        QCOMPARE(AdministratorScript::adminCommand(FilePath(u"/Users/u"_s), urls, mode, stamp),
                 script);
    }

    // The script, run by the shell, acts on exactly the named items and nothing beside them.
    void shellRunsTheScriptOnExactlyTheNamedItems_data() {
        QTest::addColumn<RemovalMode>("mode");
        QTest::newRow("trash") << RemovalMode::trash;
        QTest::newRow("permanent") << RemovalMode::permanent;
    }
    void shellRunsTheScriptOnExactlyTheNamedItems() {
        QFETCH(RemovalMode, mode);
        TreeBuilder tree;
        const QString home = tree.folder(u"home"_s);
        tree.folder(u"home/.Trash"_s);
        const QString folder = tree.folder(u"root/Library/LaunchDaemons"_s);
        // Pieces a careless quoting would split the names into, or expand them to.
        const QStringList bystanders{u"it"_s,     u"s"_s,   u"say"_s,  u"hi"_s,   u"back"_s,
                                     u"spaced"_s, u"out"_s, u"semi"_s, u"glob"_s, u"rf"_s};
        // Each file holds its own name, so its content later proves which file arrived under which
        // name.
        for (const QString& name : nastyNames + bystanders)
            tree.file(u"root/Library/LaunchDaemons/"_s + name, name.toUtf8());
        // A folder whose name begins like an option of `mv` and contains quotes and a space; the
        // file inside shows that the folder goes as a whole.
        tree.file(u"root/Library/LaunchDaemons/-n 'folder'/inner"_s);
        const QStringList items = nastyNames + QStringList{u"-n 'folder'"_s};
        const QSet<QString> before = treeContents(tree.root());

        const QString script =
            AdministratorScript::adminCommand(FilePath(home), urlsIn(folder, items), mode, stamp);
        // The script is passed as one argument, so this shell alone splits and expands it.
        const Platform::ProcessResult result = Platform::run(u"/bin/sh"_s, {u"-c"_s, script});
        // As the script ends in `true`, zero shows only that the shell could parse it and reached
        // the end. What it did is judged from the tree below.
        QCOMPARE(result.status, 0);

        QSet<QString> expected = before;
        for (const QString& name : items) {
            // Tries each item itself and a file `inner` below it. Only the folder has one, so for
            // the other names `remove` finds nothing and the step is skipped. In Trash mode `-n
            // 'folder'/inner` becomes `-n 'folder' 2024-05-03 14.05.09/inner`, the stamp going on
            // the folder's name.
            for (const QString& inside : {QString(), u"/inner"_s}) {
                if (!expected.remove(u"root/Library/LaunchDaemons/"_s + name + inside))
                    continue;
                if (mode == RemovalMode::trash)
                    expected.insert(u"home/.Trash/"_s + name + u' ' + stamp + inside);
            }
        }
        // Equality works both ways: an item left behind, a bystander lost and a stray new file
        // each fail it.
        QCOMPARE(treeContents(tree.root()), expected);
        if (mode == RemovalMode::trash) {
            for (const QString& name : nastyNames) {
                QFile moved(home + u"/.Trash/"_s + name + u' ' + stamp);
                QVERIFY(moved.open(QIODevice::ReadOnly));
                QCOMPARE(moved.readAll(), name.toUtf8());
            }
        }
    }

    void appleScriptGivesBackTheScript() {
        for (RemovalMode mode : {RemovalMode::trash, RemovalMode::permanent}) {
            const QString script = AdministratorScript::adminCommand(
                FilePath(u"/Users/u"_s), urlsIn(u"/Library/LaunchDaemons"_s, nastyNames), mode,
                stamp);
            // The fallback text makes a statement that cannot be read fail as an ordinary
            // mismatch.
            QCOMPARE(appleScriptLiteral(AdministratorScript::appleScript(script))
                         .value_or(u"(unreadable)"_s),
                     script);
        }
        // The input is `a\"b` and the literal holds `a\\\"b`: the backslash is doubled and the
        // quote gains one of its own. Escaping quotes before backslashes would double the added
        // one too and leave the quote bare.
        QCOMPARE(AdministratorScript::appleScript(u"a\\\"b"_s),
                 u"do shell script \"a\\\\\\\"b\" with administrator privileges"_s);
    }

    void shellQuoteExample() {
        QCOMPARE(AdministratorScript::shellQuote(u"it's"_s), u"'it'\\''s'"_s);
    }

    void stampFormatsTheGivenTime() {
        const QDateTime afternoon(QDate(2024, 5, 3), QTime(14, 5, 9));
        // An afternoon hour shows the 24-hour clock and the padding of month, day and minutes;
        // midnight below must give `00`.
        QCOMPARE(AdministratorScript::removalStamp(afternoon), stamp);
        QCOMPARE(AdministratorScript::removalStamp(QDateTime(QDate(2024, 12, 31), QTime(0, 0, 0))),
                 u"2024-12-31 00.00.00"_s);
    }

    // The other tests leave out the last argument and get the tools under `/bin`. Here each path
    // must come from the given set, over one command with `launchctl` and `rm` and one with `mv`.
    void scriptRunsTheToolsItIsGiven() {
        SystemTools tools;
        tools.launchctl = u"/opt/t/launchctl"_s;
        tools.rm = u"/opt/t/rm"_s;
        tools.mv = u"/opt/t/mv"_s;
        const QList<FilePath> urls{FilePath(u"/Library/LaunchDaemons/d.plist"_s)};
        QCOMPARE(
            AdministratorScript::adminCommand(FilePath(u"/Users/u"_s), urls, RemovalMode::permanent,
                                              stamp, tools),
            u"/opt/t/launchctl bootout system '/Library/LaunchDaemons/d.plist' 2>/dev/null; /opt/t/rm -rf -- '/Library/LaunchDaemons/d.plist'; true"_s);
        QCOMPARE(
            AdministratorScript::adminCommand(FilePath(u"/Users/u"_s),
                                              {FilePath(u"/Library/Caches/x"_s)},
                                              RemovalMode::trash, stamp, tools),
            u"/opt/t/mv -n -- '/Library/Caches/x' '/Users/u/.Trash/x 2024-05-03 14.05.09'; true"_s);
    }
};

QTEST_MAIN(AdministratorScriptTest)
#include "administrator_script_test.moc"
