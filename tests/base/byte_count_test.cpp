/*
 * Checks the text that byte counts are turned into, one table row per count. Many rows sit just
 * beside a point where the unit or the rounding changes, and the count itself names its row in a
 * failure report.
 */
#include "base/byte_count.h"

#include <QTest>

#include <limits>

class ByteCountTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void text_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        const auto row = [](qint64 bytes, const char* text) {
            QTest::addRow("%lld", static_cast<long long>(bytes)) << bytes << QString(text);
        };
        row(0, "Zero KB");
        row(1, "1 byte");
        row(2, "2 bytes");
        row(999, "999 bytes");
        row(1000, "1 KB");
        row(1499, "1 KB");
        row(1500, "2 KB");
        row(999'499, "999 KB");
        row(999'999, "1 MB");
        row(4'000'000, "4 MB");
        row(4'200'000, "4.2 MB");
        row(212'400'000, "212.4 MB");
        // Megabytes show one decimal: 999,949,999 rounds to 999.9, while one byte more would round
        // to 1000.0 and so reads 1 GB.
        row(999'949'999, "999.9 MB");
        row(999'950'000, "1 GB");
        row(1'000'000'000, "1 GB");
        row(1'100'000'000, "1.1 GB");
        row(1'234'567'890, "1.23 GB");
        row(1'005'000'000, "1.01 GB");
        row(999'995'000'000, "1 TB");
        row(1'234'567'890'123, "1.23 TB");
        row(std::numeric_limits<qint64>::max(), "9.22 EB");
    }
    void text() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(ByteCount::text(bytes), text);
    }
};

QTEST_MAIN(ByteCountTest)
#include "byte_count_test.moc"
