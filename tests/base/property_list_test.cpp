/*
 * Checks that dictionaries survive being written and read back, that unreadable or excessive input
 * gives no dictionary, and that one bad value does not spoil the values around it. Input comes
 * mainly from the writer itself, from XML written out as text and, for structures such as cycles,
 * from BinaryPlist, which lays out binary objects one at a time. Each method ending in _data fills
 * the table for the test of the same name, which runs once per row.
 */
#include "base/property_list.h"
#include "platform/property_list_file.h"
#include "support/tree_builder.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

#include <cmath>
#include <limits>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Writes binary property lists object by object, with 4-byte offsets and references, so
// that a test can state structures the writer would never produce. Object 0 is the top.
class BinaryPlist {
public:
    // Notes where the object starts before writing its marker. Objects are numbered in the order
    // of these calls, and a reference is such a number.
    void beginObject(quint8 marker) {
        m_offsets.append(quint32(m_bytes.size()));
        m_bytes.append(char(marker));
    }
    // A count of 15 or more follows the marker as a 4-byte integer object.
    void beginObject(quint8 kind, quint32 count) {
        // The low four bits hold the count, and 15 there announces the integer object. With kind
        // 0xA0, 3 elements give 0xA3, while 40 give 0xAF, then 0x12 and 00 00 00 28.
        beginObject(quint8(kind | qMin<quint32>(count, 0xF)));
        if (count >= 0xF) {
            m_bytes.append(char(0x12));
            bigEndian(count, 4);
        }
    }
    void reference(quint32 object) { bigEndian(object, 4); }
    void raw(const QByteArray& bytes) { m_bytes.append(bytes); }

    // Appends the offset table and the 32-byte trailer that a reader finds from the end of the
    // file. It adds to m_bytes, so it must be called once, after the last object.
    QByteArray finish() {
        const quint64 table = quint64(m_bytes.size());
        for (quint32 offset : std::as_const(m_offsets))
            bigEndian(offset, 4);
        m_bytes.append(QByteArray(6, '\0'));
        m_bytes.append(char(4)); // offset size
        m_bytes.append(char(4)); // reference size
        bigEndian(quint64(m_offsets.size()), 8);
        bigEndian(0, 8); // top object
        bigEndian(table, 8);
        return m_bytes;
    }

private:
    // Writes the most significant byte first: 0x1234 at width 4 becomes 00 00 12 34.
    void bigEndian(quint64 value, int width) {
        for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
            m_bytes.append(char((value >> shift) & 0xFF));
    }

    // The 8-byte header is there from the start, so object 0 gets offset 8 and offsets count from
    // the beginning of the file.
    QByteArray m_bytes{"bplist00"};
    QList<quint32> m_offsets;
};

// `count` arrays, each holding references to the objects listed by `children(i)`.
template <typename Children> QByteArray binaryArrays(quint32 count, Children children) {
    BinaryPlist plist;
    for (quint32 i = 0; i < count; ++i) {
        // Array i becomes object i, so the numbers that children returns are array indices.
        const QList<quint32> references = children(i);
        plist.beginObject(0xA0, quint32(references.size()));
        for (quint32 reference : references)
            plist.reference(reference);
    }
    return plist.finish();
}

// The dictionary {"k": [data, data, ...]} whose array holds `references` references to one
// data object of `dataBytes` bytes.
QByteArray sharedData(quint32 references, quint32 dataBytes) {
    BinaryPlist plist;
    // Object 0 is the dictionary, 1 its key, 2 the array and 3 the data; the references may name
    // objects that are written later.
    plist.beginObject(0xD0, 1);
    plist.reference(1);
    plist.reference(2);
    plist.beginObject(0x50, 1);
    plist.raw("k");
    plist.beginObject(0xA0, references);
    for (quint32 i = 0; i < references; ++i)
        plist.reference(3);
    plist.beginObject(0x40, dataBytes);
    plist.raw(QByteArray(dataBytes, 'x'));
    return plist.finish();
}

// The depth counts the arrays alone; the dictionary around them is one more level.
QByteArray nestedXmlArrays(int depth) {
    QByteArray xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>k</key>";
    xml += QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth);
    return xml + "</dict></plist>";
}

} // namespace

class PropertyListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data() {
        QTest::addColumn<PropertyList::Format>("format");
        QTest::newRow("xml") << PropertyList::Format::xml;
        QTest::newRow("binary") << PropertyList::Format::binary;
    }
    void roundTrip() {
        QFETCH(PropertyList::Format, format);
        // The blob states its length because it begins with a zero byte, which would otherwise end
        // it at once.
        const QVariantMap dictionary{
            {"CFBundleIdentifier", u"com.example.\u00E9diteur"_s},
            {"Count", qint64(-3)},
            {"Flag", true},
            {"Ratio", 0.5},
            {"Blob", QByteArray("\x00\x01", 2)},
            {"ProgramArguments", QVariantList{"/Applications/A.app/Contents/MacOS/a", "-x"}},
            {"Nested", QVariantMap{{"Inner", "v"}}},
            {"When", QDateTime(QDate(2024, 5, 3), QTime(14, 5, 9), QTimeZone::utc())},
        };
        const auto read = PropertyList::dictionaryFromBytes(
            PropertyList::bytesFromDictionary(dictionary, format));
        QVERIFY(read);
        QCOMPARE(*read, dictionary);
    }

    void refusesWhatIsNoDictionary_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray valid =
            PropertyList::bytesFromDictionary({{"a", "b"}}, PropertyList::Format::binary);
        QByteArray corruptTable = valid;
        // The last eight bytes hold the table's offset, and this is the lowest of them.
        corruptTable[corruptTable.size() - 1] = char(0x7F); // offset table beyond the file
        QByteArray wildReference = valid;
        // The top object's number takes the eight bytes before the table offset, so size - 9 is
        // its lowest byte, and the file now asks for object 64.
        wildReference[wildReference.size() - 9] = char(0x40); // top object out of range
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("not a property list");
        QTest::newRow("truncated xml")
            << PropertyList::bytesFromDictionary({{"a", "b"}}, PropertyList::Format::xml).left(60);
        // The trailer is located from the end, so losing five bytes shifts every field in it.
        QTest::newRow("truncated binary") << valid.left(valid.size() - 5);
        QTest::newRow("corrupt offset table") << corruptTable;
        QTest::newRow("top object out of range") << wildReference;
        QTest::newRow("array at the top") << QByteArray(
            "<?xml version=\"1.0\"?><plist><array><string>x</string></array></plist>");
        QTest::newRow("string at the top") << QByteArray("<plist><string>x</string></plist>");
    }
    void refusesWhatIsNoDictionary() {
        QFETCH(QByteArray, bytes);
        // Refusal is an empty optional; a dictionary without entries would fail here.
        QCOMPARE(PropertyList::dictionaryFromBytes(bytes), std::nullopt);
    }

    // These inputs overflow the parser's stack or expand beyond any memory; each must come
    // back as unreadable instead of ending the process.
    void refusesHostileStructure_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("xml nested 100000 deep") << nestedXmlArrays(100'000);
        // One array more than acceptsOrdinaryNesting lets through, so the two tests pin the limit:
        // 127 arrays pass and 128 do not.
        QTest::newRow("xml nested just too deep") << nestedXmlArrays(128);
        // Nesting hidden from a scan that reads quotes, processing instructions or
        // declarations differently from the parser.
        const QByteArray deep = QByteArray("<array>").repeated(100'000);
        // The quote opens before the first array and closes after the last, so a scan that skips
        // quoted text counts none of them.
        QTest::newRow("xml nesting inside a quoted attribute")
            << "<plist a='><dict><key>k</key>" + deep + "</dict></plist>'>";
        // If "<?" runs to the next "?>", the instruction swallows all the arrays; if "<?>" is
        // already complete, they are real nesting.
        QTest::newRow("xml nesting after an empty instruction")
            << "<?xml version=\"1.0\"?><plist><?>" + deep + "<? ?></plist>";
        // The first bracket is quoted. A scan that overlooks the quotes takes it for the start of
        // an internal subset and skips the arrays up to "]>".
        QTest::newRow("xml nesting inside a declaration")
            << "<!DOCTYPE plist \"[\" ><plist><dict><key>k</key>" + deep + "</dict></plist>]>";
        // 2 MB of data referenced 40 times would be copied 40 times.
        QTest::newRow("binary data shared past the expansion limit") << sharedData(40, 2'000'000);
        // Array i holds just array i + 1 and the last one is empty, which makes a small file
        // nested 200,000 deep.
        QTest::newRow("binary chain of 200000 arrays") << binaryArrays(200'000, [](quint32 i) {
            return i + 1 < 200'000 ? QList<quint32>{i + 1} : QList<quint32>{};
        });
        // With 1 - i, array 0 holds array 1 and array 1 holds array 0.
        QTest::newRow("binary reference cycle")
            << binaryArrays(2, [](quint32 i) { return QList<quint32>{1 - i}; });
        // Each array holds the next one twice: 60 objects describing 2^60 nodes.
        QTest::newRow("binary shared-object explosion") << binaryArrays(60, [](quint32 i) {
            return i + 1 < 60 ? QList<quint32>{i + 1, i + 1} : QList<quint32>{};
        });
        // The parser aborts on a key that holds U+0000.
        QTest::newRow("binary key holding NUL") << QByteArray::fromHex(
            "62706c6973743030d101026300e9000000625178080b120000000000000101000000000000000300"
            "000000000000000000000000000014");
        QTest::newRow("larger than the size limit") << PropertyList::bytesFromDictionary(
            {{"big", QByteArray(5 * 1024 * 1024, 'x')}}, PropertyList::Format::binary);
    }
    void refusesHostileStructure() {
        QFETCH(QByteArray, bytes);
        QCOMPARE(PropertyList::dictionaryFromBytes(bytes), std::nullopt);
    }

    void acceptsOrdinaryNesting() {
        QVERIFY(PropertyList::dictionaryFromBytes(nestedXmlArrays(127)));
        // Ten copies of 2 MB come to 20 MB, which is accepted, while the 40 copies in
        // refusesHostileStructure come to 80 MB.
        const auto shared = PropertyList::dictionaryFromBytes(sharedData(10, 2'000'000));
        QVERIFY(shared);
        QCOMPARE(shared->value("k").toList().size(), 10);
        // The writer shares equal values; references to one object are no cycle.
        QVERIFY(PropertyList::dictionaryFromBytes(PropertyList::bytesFromDictionary(
            {{"a", "same"}, {"b", "same"}}, PropertyList::Format::binary)));
        // The array tags sit in a comment and in CDATA, where they open nothing, so the file is
        // well formed although no closing tag matches them.
        QVERIFY(PropertyList::dictionaryFromBytes(
            "<plist><dict><!-- <array> --><key>a&lt;</key><string><![CDATA[<array>]]></string>"
            "</dict></plist>"));
    }

    // Every value type with its accepted and its bad forms. The value sits between two
    // ordinary keys: an unreadable value must leave them, and the dictionary, as they are.
    void readsEachValueForm_data() {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QVariant>("expected"); // invalid: the key is absent
        const double infinity = std::numeric_limits<double>::infinity();
        const QVariant absent;
        // Takes the value as a QVariant, so a row fixes its type too: readsEachValueForm compares
        // type ids before values.
        const auto row = [](const char* name, const QByteArray& element, const QVariant& value) {
            QTest::newRow(name) << element << value;
        };
        row("string", "<string> a b </string>", u" a b "_s);
        row("string with references", "<string>&lt;&amp;&#233;&#x41;</string>", u"<&\u00E9A"_s);
        row("string in CDATA", "<string><![CDATA[<dict>]]></string>", u"<dict>"_s);
        row("empty string", "<string/>", u""_s);
        // An element inside the text makes the whole string unreadable; it must not come back as
        // "a" or "ac".
        row("string holding an element", "<string>a<b/>c</string>", absent);
        row("integer", "<integer> -7 </integer>", qint64(-7));
        row("integer with plus and zeros", "<integer>+007</integer>", qint64(7));
        row("largest signed integer", "<integer>9223372036854775807</integer>",
            std::numeric_limits<qint64>::max());
        row("smallest integer", "<integer>-9223372036854775808</integer>",
            std::numeric_limits<qint64>::min());
        // 2^64 - 1 exceeds the signed range, so its 64 bits are kept and read as -1. The next row,
        // 2^64, no longer fits 64 bits and is absent.
        row("largest unsigned integer", "<integer>18446744073709551615</integer>", qint64(-1));
        row("integer above the range", "<integer>18446744073709551616</integer>", absent);
        row("integer below the range", "<integer>-9223372036854775809</integer>", absent);
        // Other notations are refused whole, not read as far as they go: "1.5" must not become 1,
        // nor "0x10" become 0.
        row("hexadecimal integer", "<integer>0x10</integer>", absent);
        row("integer with a fraction", "<integer>1.5</integer>", absent);
        row("integer with an exponent", "<integer>1e3</integer>", absent);
        row("empty integer", "<integer></integer>", absent);
        row("integer with a gap after the sign", "<integer>- 5</integer>", absent);
        row("real", "<real>-2.5e3</real>", -2500.0);
        row("real without fraction digits", "<real>1.</real>", 1.0);
        row("real without integer digits", "<real>.5</real>", 0.5);
        row("whole real", "<real> 5 </real>", 5.0);
        // Size is no error in a real: one that is too large becomes infinity with its sign, and
        // one that is too small becomes zero.
        row("real above the range", "<real>1e400</real>", infinity);
        row("negative real above the range", "<real>-1e400</real>", -infinity);
        // The exponent itself is too large for a signed 64-bit integer, yet the result must still
        // be infinity.
        row("real with a huge exponent", "<real>1e99999999999999999999</real>", infinity);
        row("real below the range", "<real>1e-400</real>", 0.0);
        row("tiny real with many digits", "<real>0.000123e-400</real>", 0.0);
        // Leading zeros do not make the number smaller: this is 5e308, above the largest double,
        // about 1.8e308.
        row("large real with leading zeros", "<real>000.5e309</real>", infinity);
        row("real +infinity", "<real>+infinity</real>", infinity);
        row("real -infinity", "<real>-infinity</real>", -infinity);
        row("real infinity", "<real>infinity</real>", infinity);
        row("real inf", "<real>inf</real>", infinity);
        row("real -inf", "<real>-inf</real>", -infinity);
        row("real nan", "<real>nan</real>", std::numeric_limits<double>::quiet_NaN());
        // Letter case matters: "infinity" is read and "Infinity" is not.
        row("real Infinity", "<real>Infinity</real>", absent);
        row("hexadecimal real", "<real>0x1p3</real>", absent);
        row("real with a comma", "<real>1,5</real>", absent);
        row("real without exponent digits", "<real>1e</real>", absent);
        row("empty real", "<real/>", absent);
        row("true", "<true/>", true);
        row("false", "<false></false>", false);
        row("true with content", "<true>yes</true>", absent);
        row("date", "<date> 2024-05-03T14:05:09Z </date>",
            QDateTime(QDate(2024, 5, 3), QTime(14, 5, 9), QTimeZone::utc()));
        // A date needs its time, whole seconds and a closing Z; the rows that follow each break
        // one of these.
        row("date without time", "<date>2024-05-03</date>", absent);
        row("date without zone", "<date>2024-05-03T14:05:09</date>", absent);
        row("date with offset", "<date>2024-05-03T14:05:09+02:00</date>", absent);
        row("date with fraction", "<date>2024-05-03T14:05:09.5Z</date>", absent);
        // The form is right, but 2023 is no leap year. Neither this day nor hour 24 in the next
        // row may roll over into the following day.
        row("impossible day", "<date>2023-02-29T00:00:00Z</date>", absent);
        row("impossible hour", "<date>2024-05-03T24:00:00Z</date>", absent);
        // A, A and E stand for 0, 0 and 4: eighteen bits, of which the first sixteen are the bytes
        // 00 01.
        row("data", "<data>AAE=</data>", QByteArray("\x00\x01", 2));
        row("data broken over lines", "<data>\n\tAA\n E=\n</data>", QByteArray("\x00\x01", 2));
        row("data without padding", "<data>AAE</data>", QByteArray("\x00\x01", 2));
        row("empty data", "<data></data>", QByteArray(""));
        // One letter carries six bits, too few for a byte.
        row("data of one letter", "<data>A</data>", absent);
        row("data outside the alphabet", "<data>AA*E</data>", absent);
        row("data after padding", "<data>AA=E</data>", absent);
        row("too much padding", "<data>AA===</data>", absent);
        // The bad element leaves an invalid QVariant behind, so "s" keeps index 2. A dictionary
        // drops the key instead, as the rows below show.
        row("array keeps the place of a bad element",
            "<array><integer>1</integer><integer>0x10</integer><string>s</string></array>",
            QVariantList{qint64(1), QVariant(), u"s"_s});
        row("array holding a key", "<array><key>k</key></array>", QVariantList{QVariant()});
        row("dictionary with a bad value",
            "<dict><key>bad</key><real>1e</real><key>k</key><integer>1</integer></dict>",
            QVariantMap{{"k", qint64(1)}});
        row("dictionary with a key without value", "<dict><key>k</key></dict>", QVariantMap());
        row("dictionary with a value without key",
            "<dict><string>x</string><key>k</key><integer>1</integer></dict>",
            QVariantMap{{"k", qint64(1)}});
        // The second key takes the place of the one still waiting for a value, so 2 goes to b and
        // a disappears.
        row("dictionary with two keys in a row",
            "<dict><key>a</key><key>b</key><integer>2</integer></dict>",
            QVariantMap{{"b", qint64(2)}});
        // The value after an unreadable key goes with it, and k still gets its own value, 2.
        row("dictionary with an unreadable key",
            "<dict><key>x<b/></key><integer>1</integer><key>k</key><integer>2</integer></dict>",
            QVariantMap{{"k", qint64(2)}});
        row("unknown element", "<uid><integer>1</integer></uid>", absent);
    }
    void readsEachValueForm() {
        QFETCH(QByteArray, element);
        QFETCH(QVariant, expected);
        const auto read = PropertyList::dictionaryFromBytes(
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>before</key><string>b"
            "</string><key>value</key>" +
            element + "<key>after</key><string>a</string></dict></plist>");
        QVERIFY(read);
        QCOMPARE(read->value("before"), QVariant("b"));
        QCOMPARE(read->value("after"), QVariant("a"));
        // An invalid expected value means that the key must be missing; on failure the message
        // shows what was read instead.
        if (!expected.isValid()) {
            QVERIFY2(!read->contains("value"), qPrintable(read->value("value").toString()));
            return;
        }
        const QVariant value = read->value("value");
        // QVariant compares numbers across types, so 5 and 5.0 would pass as equal; the type ids
        // tell an integer from a real.
        QCOMPARE(value.typeId(), expected.typeId());
        // NaN is not equal even to itself, so it needs a test of its own.
        if (expected.typeId() == QMetaType::Double && std::isnan(expected.toDouble()))
            QVERIFY(std::isnan(value.toDouble()));
        else
            QCOMPARE(value, expected);
    }

    void readsOnlyRegularFiles() {
        TreeBuilder tree;
        const QString plist = tree.plist("Info.plist", {{"CFBundleName", "Foo"}});
        QCOMPARE(PropertyList::dictionaryFromFile(plist)->value("CFBundleName"), QVariant("Foo"));
        QCOMPARE(PropertyList::dictionaryFromFile(tree.path("missing.plist")), std::nullopt);
        QCOMPARE(PropertyList::dictionaryFromFile(tree.folder("folder.plist")), std::nullopt);
        // A FIFO would block an ordinary read forever.
        const QString fifo = tree.path("fifo.plist");
        // Without this check a failed mkfifo would go unnoticed, since a missing file gives the
        // same empty result.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(PropertyList::dictionaryFromFile(fifo), std::nullopt);
    }
};

QTEST_MAIN(PropertyListTest)
#include "property_list_test.moc"
