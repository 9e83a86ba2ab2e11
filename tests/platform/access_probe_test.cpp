/*
 * Checks that the probe reports whether a path can be opened for reading, for present, missing,
 * blocking and forbidden files.
 */
#include "platform/access_probe.h"
#include "support/tree_builder.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

class AccessProbeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensOnlyWhatCanBeRead() {
        TreeBuilder tree;
        QVERIFY(Platform::canOpenForReading(tree.file(u"TCC.db"_s, "data")));
        QVERIFY(!Platform::canOpenForReading(tree.path(u"missing.db"_s)));
        // TCC.db is a file, so a path below it cannot be opened either.
        QVERIFY(!Platform::canOpenForReading(tree.path(u"TCC.db/inside"_s)));
        // A FIFO must not hold the caller until a writer appears.
        const QString fifo = tree.path(u"fifo"_s);
        // Opening a FIFO for reading normally blocks until a writer opens it. None ever does here,
        // so a blocking probe would hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(Platform::canOpenForReading(fifo));
    }

    void refusesAFileWithoutReadPermission() {
        if (::geteuid() == 0)
            QSKIP("root reads every file whatever its mode");
        TreeBuilder tree;
        const QString locked = tree.file(u"TCC.db"_s, "data");
        // Leaves the owner write permission only.
        QVERIFY(QFile::setPermissions(locked, QFile::WriteOwner));
        QVERIFY(!Platform::canOpenForReading(locked));
    }
};

QTEST_MAIN(AccessProbeTest)
#include "access_probe_test.moc"
