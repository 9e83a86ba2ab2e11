/*
 * Checks that SystemCalls::readAll returns a file's present contents within a limit, using the
 * size reported earlier as no more than a hint. Each row writes a file of one size, claims another
 * and expects either all the bytes or EFBIG.
 */
#include "platform/system_calls.h"
#include "support/tree_builder.h"

#include <QFile>
#include <QTest>

#include <cerrno>
#include <fcntl.h>

using namespace Qt::StringLiterals;

class FileReadingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The size a status reported may be out of date by the time the file is read: whatever it
    // says, the whole file as it is now comes back, and the limit still holds.
    void readsTheWholeFileWhateverItsStatusReported_data() {
        QTest::addColumn<int>("actual");
        QTest::addColumn<qint64>("reported");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("error"); // 0 when the contents come back
        QTest::newRow("as reported") << 385 << qint64(385) << qint64(1000) << 0;
        QTest::newRow("empty") << 0 << qint64(0) << qint64(1000) << 0;
        // The file is far larger than the hint of 385 bytes, so reading must go on past it until
        // the end.
        QTest::newRow("grown since") << 150'000 << qint64(385) << qint64(200'000) << 0;
        QTest::newRow("grown from empty") << 70 << qint64(0) << qint64(1000) << 0;
        QTest::newRow("shrunk since") << 100 << qint64(385) << qint64(1000) << 0;
        // A negative size says that none is known.
        QTest::newRow("no size reported") << 200'000 << qint64(-1) << qint64(300'000) << 0;
        // The limit is inclusive: 1000 bytes pass, and 1001 fail in the next row although the
        // reported 999 would fit.
        QTest::newRow("at the limit") << 1000 << qint64(1000) << qint64(1000) << 0;
        QTest::newRow("grown past the limit") << 1001 << qint64(999) << qint64(1000) << EFBIG;
        QTest::newRow("past the limit") << 70'000 << qint64(70'000) << qint64(1000) << EFBIG;
    }
    void readsTheWholeFileWhateverItsStatusReported() {
        QFETCH(int, actual);
        QFETCH(qint64, reported);
        QFETCH(qint64, limit);
        QFETCH(int, error);
        TreeBuilder tree;
        QByteArray contents(actual, '\0');
        // A repeating alphabet instead of equal bytes, so that a lost or misplaced piece shows up
        // in the comparison.
        for (int i = 0; i < actual; ++i)
            contents[i] = char('a' + i % 26);
        const QString path = tree.file(u"file"_s, contents);
        const SystemResult<FileDescriptor> file =
            SystemCalls::openAt(AT_FDCWD, QFile::encodeName(path).constData(), O_RDONLY);
        QVERIFY(file.isOk());

        const SystemResult<QByteArray> read = SystemCalls::readAll(file->get(), limit, reported);
        if (error) {
            QVERIFY(!read.isOk());
            QCOMPARE(read.error(), error);
        } else {
            QVERIFY(read.isOk());
            QCOMPARE(*read, contents);
        }
    }
};

QTEST_MAIN(FileReadingTest)
#include "file_reading_test.moc"
