#include "base/text.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lowercaseIsFullAndLocaleIndependent() {
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::Turkish));
        // A Turkish locale would map I to dotless ı; matching must not.
        QCOMPARE(Text::lowercased("COM.FOO.APP"), QString("com.foo.app"));
        QLocale::setDefault(previous);
        // Full mapping: capital I with dot above becomes i and a combining dot.
        QCOMPARE(Text::lowercased(QString(QChar(0x130))), u"i\u0307"_s);
    }

    void foldingJoinsNormalisationForms() {
        QCOMPARE(Text::foldedForMatching(u"Caf\u00E9"_s), Text::foldedForMatching(u"cafe\u0301"_s));
    }

    // ASCII text takes a shorter way than the rest; both must fold as the full mapping does.
    void foldingAgreesWithFullMapping_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("lowercase ascii") << u"com.halcyra.mail"_s;
        QTest::newRow("mixed ascii") << u"Com.Halcyra.MAIL [@`{~] 2026"_s;
        QTest::newRow("ascii edges") << u"@AZ[`az{\u007F"_s;
        QTest::newRow("empty") << QString();
        QTest::newRow("decomposed") << u"CAFE\u0301"_s;
    }
    void foldingAgreesWithFullMapping() {
        QFETCH(QString, text);
        QCOMPARE(Text::foldedForMatching(text),
                 text.toLower().normalized(QString::NormalizationForm_C));
    }

    void characterCount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("count");
        QTest::newRow("empty") << "" << qsizetype(0);
        QTest::newRow("ascii") << "x.yz" << qsizetype(4);
        QTest::newRow("combining accent") << u"e\u0301te"_s << qsizetype(3);
        QTest::newRow("emoji with skin tone") << u"\U0001F44D\U0001F3FD"_s << qsizetype(1);
    }
    void characterCount() {
        QFETCH(QString, text);
        QFETCH(qsizetype, count);
        QCOMPARE(Text::characterCount(text), count);
    }

    void letterAndNumberCategories() {
        QVERIFY(Text::isLetterOrNumber(U'\u00E9'));
        QVERIFY(Text::isLetterOrNumber(U'\u0663'));     // Arabic-Indic three
        QVERIFY(Text::isLetterOrNumber(U'\U0001D400')); // mathematical bold A, outside the BMP
        QVERIFY(!Text::isLetterOrNumber(U'-'));
        QVERIFY(!Text::isLetterOrNumber(U'_'));
        QVERIFY(!Text::isLetterOrNumber(U'.'));
        QVERIFY(Text::isNumber(U'\u0663'));
        QVERIFY(!Text::isNumber(U'a'));
    }

    void codePointOrder() {
        // U+FF21 sorts before U+1F600 by code point, although its UTF-16 unit is larger.
        QVERIFY(Text::codePointLess(u"\uFF21"_s, u"\U0001F600"_s));
        QVERIFY(!Text::codePointLess(u"\U0001F600"_s, u"\uFF21"_s));
        QVERIFY(Text::codePointLess(u"foo"_s, u"foo pro"_s));
        QVERIFY(Text::codePointLess(u"Zed"_s, u"abc"_s));
    }

    // UTF-16 order sorts faster, but must give way as soon as one name holds a surrogate.
    void sortsByCodePoint_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("below U+D800")
            << QStringList{"b", "Z", "\u00E9", "a"} << QStringList{"Z", "a", "b", "\u00E9"};
        QTest::newRow("with a surrogate") << QStringList{u"\U0001F600"_s, u"\uFF21"_s, "a"}
                                          << QStringList{"a", u"\uFF21"_s, u"\U0001F600"_s};
    }
    void sortsByCodePoint() {
        QFETCH(QStringList, names);
        QFETCH(QStringList, sorted);
        Text::sortByCodePoint(names, [](const QString& name) -> const QString& { return name; });
        QCOMPARE(names, sorted);
    }
};

QTEST_MAIN(TextTest)
#include "text_test.moc"
