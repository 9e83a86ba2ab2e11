/*
 * Pins down when a file name counts as belonging to an application, by bundle identifier, by name
 * or as a crash report. Each kind has a table of file name, text to look for and expected answer,
 * and a short test that passes one row to the matching Matcher function. Many rows differ from a
 * neighbour in one detail, so a failing row points to the rule that changed.
 */
#include "scan/matcher.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

void addColumns() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
}

// The values are streamed in the order in which addColumns declares the columns, so the two must
// change together.
void row(const char* name, const QString& fileName, const QString& text, bool matches) {
    QTest::newRow(name) << fileName << text << matches;
}

} // namespace

class MatcherTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bundleIDMatches_data() {
        addColumns();
        row("both sides folded", "com.foo.app", "COM.Foo.App", true);
        // Length is what rules this out, as com.foo.plist below passes with the same shape. Five
        // characters are enough: a.a.a matches further down.
        row("four characters", "x.yz.plist", "x.yz", false);
        // Each emoji takes two UTF-16 units, so the identifier is six units long but only four
        // characters, and is refused like x.yz.
        row("length in characters, not code units", u"\U0001F600\U0001F600.b.plist"_s,
            u"\U0001F600\U0001F600.b"_s, false);
        row("single piece", "comfooapp", "comfooapp", false);
        row("leading empty piece", ".com.foo", ".com.foo", false);
        row("doubled full stop", "com..foo.plist", "com..foo", false);
        row("trailing empty piece", "com.foo.app.", "com.foo.app.", false);
        // An identifier of two pieces is held to a stricter rule than longer ones: it must start
        // the file name, and only known suffixes may follow. A longer one may stand anywhere
        // between boundaries.
        row("two pieces, known suffix", "com.foo.plist", "com.foo", true);
        row("two pieces, lockfile", "com.foo.plist.lockfile", "com.foo", true);
        row("two pieces, suffix folded", "com.foo.savedState", "com.foo", true);
        row("two pieces, other token", "com.foo.bar", "com.foo", false);
        row("two pieces, inside a name", "x.com.foo.plist", "com.foo", false);
        row("saved state", "com.foo.app.savedState", "com.foo.app", true);
        row("longer last token", "com.foo.application", "com.foo.app", false);
        row("team prefix", "2BX6.com.foo.app", "com.foo.app", true);
        row("letter before", "xcom.foo.app", "com.foo.app", false);
        row("hyphen after", "com.foo.app-helper", "com.foo.app", false);
        row("underscore after", "com.foo.app_backup", "com.foo.app", false);
        row("space and symbol are boundaries", u"com.foo.app \u20AC"_s, "com.foo.app", true);
        row("letter of another script before", u"\u0436com.foo.app"_s, "com.foo.app", false);
        row("digit of another script after", u"com.foo.app\u0663"_s, "com.foo.app", false);
        row("first occurrence", "com.foo.app com.foo.app2", "com.foo.app", true);
        // The first occurrence, at 0, is followed by a digit and fails. The search has to go on to
        // the one at 13, which ends the name.
        row("second occurrence", "com.foo.app2 com.foo.app", "com.foo.app", true);
        // The occurrence at 1 fails because a letter stands before it. The valid one starts at 3,
        // inside the failed one, so the search must advance by one character and not by the length
        // of the text.
        row("overlapping occurrence", "aa.a.a.a", "a.a.a", true);
        row("normalisation forms", u"com.cafe\u0301.app.plist"_s, u"com.caf\u00E9.app"_s, true);
        // There is no single character for q with an acute accent, so the mark stays separate
        // after normalisation. It still belongs to the q, which makes the last letter a different
        // one.
        row("accent extends the last letter", u"com.foo.baq\u0301.plist"_s, "com.foo.baq", false);
        row("accented letter before", u"q\u0301com.foo.app"_s, "com.foo.app", false);
    }
    void bundleIDMatches() {
        QFETCH(QString, fileName);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QCOMPARE(Matcher::bundleIDMatches(fileName, text), matches);
    }

    void nameMatches_data() {
        addColumns();
        row("generic", "Helper", "helper", false);
        row("generic with suffix", "updater.plist", "updater", false);
        row("too short", "ab", "ab", false);
        row("three characters", "abc", "ABC", true);
        // Three code units but two characters, so it falls short of the three that "abc" shows to
        // be enough.
        row("length in characters", u"q\u0301x"_s, u"q\u0301x"_s, false);
        row("known suffix", "foo.sqlite", "foo", true);
        row("suffix and name folded", "foo.savedState", "Foo", true);
        // Only the last extension is taken off, which leaves "foo.bar" and not "foo".
        row("two extensions", "foo.bar.plist", "foo", false);
        row("unknown suffix", "foo.txt", "foo", false);
        row("empty suffix", "foo.", "foo", false);
        row("more words", "foo helper", "foo", false);
        row("longer name", "foobar", "foo", false);
        row("name with spaces", "Acme Writer.plist", "acme writer", true);
        row("normalisation forms", u"Cafe\u0301.plist"_s, u"caf\u00E9"_s, true);
    }
    void nameMatches() {
        QFETCH(QString, fileName);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QCOMPARE(Matcher::nameMatches(fileName, text), matches);
    }

    void crashReportMatches_data() {
        addColumns();
        row("underscore and date", "Foo_2024-05-01-101010_Mac.ips", "foo", true);
        row("hyphen and date", "foo-2024-05-01.crash", "foo", true);
        row("extension folded", "foo_1.SPIN", "foo", true);
        row("digit of another script", u"foo_\u0663.hang"_s, "foo", true);
        // The name itself holds a hyphen, so the separator is the one after the whole name and not
        // the first in the file name.
        row("separator inside the name", "my-tool-7.diag", "my-tool", true);
        row("no separator", "foo.ips", "foo", false);
        row("nothing after the separator", "foo_.ips", "foo", false);
        // What follows the separator must begin with a digit; here it is another underscore.
        row("second separator", "foo__1.ips", "foo", false);
        row("word after the separator", "foo_beta.crash", "foo", false);
        row("not a crash report", "foo_2024.log", "foo", false);
        row("no extension", "foo_2024", "foo", false);
        // Generic and short names are refused here just as in nameMatches, even though the rest of
        // the file name has the right form.
        row("generic", "helper_1.ips", "helper", false);
        row("too short", "ab_1.ips", "ab", false);
    }
    void crashReportMatches() {
        QFETCH(QString, fileName);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QCOMPARE(Matcher::crashReportMatches(fileName, text), matches);
    }
};

QTEST_MAIN(MatcherTest)
#include "matcher_test.moc"
