#include "cli/text_field.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TextFieldTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Most fields are printable ASCII and pass as they are; the backslash is printable too and
    // must still be doubled, and the separators beyond ASCII still escaped.
    void onlyWhatCouldSplitALineOrReachATerminalIsEscaped_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << u"~/Library/Caches/com.acme.app"_s
                               << u"~/Library/Caches/com.acme.app"_s;
        QTest::newRow("letters beyond ASCII") << u"Caf\u00e9 \u2013 notes"_s
                                              << u"Caf\u00e9 \u2013 notes"_s;
        QTest::newRow("backslash") << u"a\\b"_s << u"a\\\\b"_s;
        QTest::newRow("tab, line feed, carriage return")
            << u"a\tb\nc\rd"_s << u"a\\tb\\nc\\rd"_s;
        QTest::newRow("escape and delete") << u"\x1b[31m\x7f"_s << u"\\x1b[31m\\x7f"_s;
        QTest::newRow("next line and the line and paragraph separators")
            << u"a\u0085b\u2028c\u2029"_s << u"a\\x85b\\u2028c\\u2029"_s;
    }
    void onlyWhatCouldSplitALineOrReachATerminalIsEscaped() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(escapedField(text), expected);
    }
};

QTEST_MAIN(TextFieldTest)
#include "text_field_test.moc"
