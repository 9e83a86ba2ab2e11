/*
 * Checks how a launch property list is recognised as starting a program inside an application
 * bundle. The data table feeds one test that asks two questions of the same bytes: the full answer
 * from launchesInside, and whether the cheaper mayNameTheBundle lets the parse go ahead. A row
 * that launches inside must also say it is parsed, since a shortcut that refused it would lose a
 * true answer. A second test goes through files on disk, where the extension and a missing file
 * matter too.
 */
#include "base/property_list.h"
#include "scan/launch_property_list.h"
#include "support/tree_builder.h"

#include <QStringEncoder>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString bundle = u"/Applications/Acme Writer.app"_s;
const QString inside = bundle + u"/Contents/MacOS/writer"_s;

// The program text goes into the XML unescaped, so a caller can pass references, CDATA or comments
// as markup and must escape a literal ampersand itself. A declaration naming another encoding does
// not convert anything; the caller has to supply bytes that agree with it.
QByteArray
xmlWithProgram(const QByteArray& program,
               const QByteArray& declaration = R"(<?xml version="1.0" encoding="UTF-8"?>)") {
    return declaration +
           "\n<plist version=\"1.0\"><dict><key>Label</key><string>x</string>"
           "<key>ProgramArguments</key><array><string>" +
           program + "</string><string>-x</string></array></dict></plist>\n";
}

} // namespace

class LaunchPropertyListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each way the two formats can write the bundle's path, and what is read from it. The
    // shortcut must agree with reading the whole list, and skip the parse where it says it
    // may.
    void agreesWithTheFullReading_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("bundlePath");
        QTest::addColumn<bool>("launchesInside");
        QTest::addColumn<bool>("isParsed");
        const auto binary = [](const QVariantMap& map) {
            return PropertyList::bytesFromDictionary(map, PropertyList::Format::binary);
        };
        const QString accented = u"/Applications/\u00C9crit.app"_s;
        QTest::newRow("plain xml inside")
            << xmlWithProgram(inside.toUtf8()) << bundle << true << true;
        QTest::newRow("plain xml elsewhere")
            << xmlWithProgram("/Applications/Other.app/Contents/MacOS/o") << bundle << false
            << false;
        QTest::newRow("byte-order mark, elsewhere")
            << "\xEF\xBB\xBF" + xmlWithProgram("/Applications/Other.app/Contents/MacOS/o") << bundle
            << false << false;
        QTest::newRow("byte-order mark, inside")
            << "\xEF\xBB\xBF" + xmlWithProgram(inside.toUtf8()) << bundle << true << true;
        // The program is the bundle folder itself, with nothing after it. That is not inside the
        // bundle, and the shortcut can already tell, so no parse is expected.
        QTest::newRow("xml naming the bundle without its slash")
            << xmlWithProgram(bundle.toUtf8()) << bundle << false << false;
        // The slashes are written as references, so the raw bytes never hold the bundle's path
        // although the parsed string does. The shortcut has to let such a file through.
        QTest::newRow("character references")
            << xmlWithProgram("&#x2F;Applications&#47;Acme Writer.app/Contents/MacOS/w") << bundle
            << true << true;
        QTest::newRow("entity in the bundle's own name")
            << xmlWithProgram("/Applications/A &amp; B.app/Contents/MacOS/ab")
            << u"/Applications/A & B.app"_s << true << true;
        // Here the whole path comes from an entity declared in the DOCTYPE; the string element
        // holds only its name and the tail.
        QTest::newRow("declared entity")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY app \"/Applications/"
                          "Acme Writer.app\">]><plist><dict><key>Program</key><string>&app;/"
                          "Contents/MacOS/w</string></dict></plist>")
            << bundle << true << true;
        QTest::newRow("split by CDATA")
            << xmlWithProgram("/Applications/Acme <![CDATA[Writer]]>.app/Contents/MacOS/w")
            << bundle << true << true;
        QTest::newRow("split by a comment")
            << xmlWithProgram("/Applications/Acme<!-- x --> Writer.app/Contents/MacOS/w") << bundle
            << true << true;
        QTest::newRow("split by an instruction")
            << xmlWithProgram("/Applications/Acme<?x y?> Writer.app/Contents/MacOS/w") << bundle
            << true << true;
        // In UTF-16LE each ASCII character is followed by a zero byte, so a search for the path's
        // UTF-8 bytes finds nothing.
        QTest::newRow("UTF-16 xml")
            << QByteArray("\xFF\xFE") +
                   QStringEncoder(QStringConverter::Utf16LE)
                       .encode(QString::fromUtf8(xmlWithProgram(
                           inside.toUtf8(), R"(<?xml version="1.0" encoding="UTF-16"?>)")))
            << bundle << true << true;
        // É is the single byte C9 in Latin-1 but C3 89 in UTF-8, so the file's bytes differ from
        // those of the path in UTF-8.
        QTest::newRow("Latin-1 xml")
            << xmlWithProgram(QStringEncoder(QStringConverter::Latin1)
                                  .encode(accented + u"/Contents/MacOS/e"_s),
                              R"(<?xml version="1.0" encoding="ISO-8859-1"?>)")
            << accented << true << true;
        QTest::newRow("binary in ASCII") << binary({{"Program", inside}}) << bundle << true << true;
        QTest::newRow("binary in UTF-16")
            << binary({{"ProgramArguments", QVariantList{accented + u"/Contents/MacOS/e"_s}}})
            << accented << true << true;
        // The accented letter keeps this string from being stored as ASCII, yet the parse should
        // still be skipped when the path is elsewhere.
        QTest::newRow("binary elsewhere")
            << binary({{"Program", u"/usr/libexec/\u00E9"_s}}) << bundle << false << false;
        // Bytes that are not UTF-8 come back as U+FFFD, which the path may hold as well.
        QTest::newRow("binary, replacement character in the path")
            << binary({{"Program", u"/usr/libexec/x"_s}}) << u"/Applications/\uFFFD.app"_s << false
            << true;
        // An XML parser turns CR LF into a single LF, so the path with a bare line feed matches a
        // file that holds both characters.
        QTest::newRow("path with a line break, CRLF in the file")
            << xmlWithProgram("/Apps/Two\r\nLines.app/Contents/MacOS/t")
            << u"/Apps/Two\nLines.app"_s << true << true;
    }
    void agreesWithTheFullReading() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, bundlePath);
        QFETCH(bool, launchesInside);
        QFETCH(bool, isParsed);
        const LaunchPropertyList list(bundlePath);
        QCOMPARE(list.launchesInside(bytes), launchesInside);
        QCOMPARE(list.mayNameTheBundle(bytes), isParsed);
    }

    void readsOnlyPropertyListFiles() {
        TreeBuilder tree;
        // The upper-case extension must be accepted, while the same contents under .txt are
        // refused.
        const QString plist = tree.file("a.PLIST", xmlWithProgram(inside.toUtf8()));
        const QString other = tree.file("a.txt", xmlWithProgram(inside.toUtf8()));
        QVERIFY(LaunchPropertyList(bundle).launchesInside(FilePath(plist)));
        QVERIFY(!LaunchPropertyList(bundle).launchesInside(FilePath(other)));
        QVERIFY(!LaunchPropertyList(bundle).launchesInside(FilePath(tree.path("missing.plist"))));
        // Without a bundle path every absolute program would seem to lie inside it.
        QVERIFY(!LaunchPropertyList(QString()).launchesInside(FilePath(plist)));
    }
};

QTEST_MAIN(LaunchPropertyListTest)
#include "launch_property_list_test.moc"
