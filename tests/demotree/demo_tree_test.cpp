/*
 * Checks the folder tree that DemoTree::write produces: that it is repeatable, that its bundles
 * and launch jobs are well formed, and that existing files are left alone. snapshot() turns a tree
 * into a map of paths to descriptions, and firstDifference() names the first path at which two
 * such maps part. Tests that only read share the tree written by initTestCase; the others write
 * into temporary folders of their own.
 */
#include "demo_tree.h"
#include "platform/property_list_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Every entry below `root` by relative path, with what tells two trees apart: the kind,
// the permission bits, and a file's contents or a link's raw target.
QMap<QString, QByteArray> snapshot(const QString& root) {
    QMap<QString, QByteArray> entries;
    // Hidden and System are needed to see dot files and broken links. Links are listed but not
    // followed, so nothing outside the tree gets in.
    QDirIterator walk(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        const QFileInfo info = walk.fileInfo();
        // An entry is text with fields split by spaces, permissions first in hexadecimal: an
        // ordinary file of 120 bytes may read "6644 file 120" and then its hash. The summary test
        // below takes these fields apart again.
        QByteArray entry = QByteArray::number(int(info.permissions()), 16) + ' ';
        // Links have to be tested first, because isDir() and the file functions look at what a
        // link points to.
        if (info.isSymLink()) {
            char target[4096];
            const ssize_t length =
                ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
            // readlink adds no terminating zero, so the length is passed along; its -1 on failure
            // becomes an empty target.
            entry += "link " + QByteArray(target, qMax<ssize_t>(length, 0));
        } else if (info.isDir()) {
            entry += "folder";
        } else {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                qFatal("cannot read %s", qPrintable(path));
            entry += "file " + QByteArray::number(file.size()) + ' ' +
                     QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        }
        // Cuts off the root and the slash after it: with "/tmp/t", "/tmp/t/Library" becomes
        // "Library". The root must therefore be given without a trailing slash.
        entries.insert(path.mid(root.size() + 1), entry);
    }
    return entries;
}

QString firstDifference(const QMap<QString, QByteArray>& a, const QMap<QString, QByteArray>& b) {
    // This pass finds entries that changed or are missing from b, since a missing key gives an
    // empty value and no entry is empty. The second pass finds those that only b has. An empty
    // result means the trees are equal.
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (b.value(it.key()) != it.value())
            return it.key();
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        if (!a.contains(it.key()))
            return it.key();
    return {};
}

// A file that yields no dictionary gives an empty map, so a lookup in it returns an empty value
// and the caller's check fails.
QVariantMap plistAt(const QString& path) {
    return PropertyList::dictionaryFromFile(path).value_or(QVariantMap());
}

} // namespace

class DemoTreeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sameArgumentsWriteTheSameTree() {
        QTemporaryDir temporary;
        const QString dir = temporary.filePath(u"tree"_s);
        const DemoTree::Result first = DemoTree::write(dir, 2);
        QCOMPARE(first.outcome, DemoTree::Outcome::written);
        const auto written = snapshot(dir);

        // The summary tells what is on the disk.
        qint64 files = 0;
        qint64 bytes = 0;
        int apps = 0;
        for (auto it = written.cbegin(); it != written.cend(); ++it) {
            // Field 0 holds the permissions, field 1 the kind and, for files only, field 2 the
            // size.
            const QList<QByteArray> fields = it.value().split(' ');
            if (fields[1] == "file") {
                ++files;
                bytes += fields[2].toLongLong();
            }
            // Only outermost bundles count: "Applications/Beacon.app" does, but the Beacon
            // Helper.app inside it has ".app/" in its path and does not.
            if (it.key().endsWith(u".app") && !it.key().contains(u".app/"))
                ++apps;
        }
        QCOMPARE(first.summary.files, files);
        QCOMPARE(first.summary.bytes, bytes);
        QCOMPARE(first.summary.apps, apps);

        // The tree is removed first because write() refuses a folder that holds anything.
        QVERIFY(QDir(dir).removeRecursively());
        QCOMPARE(DemoTree::write(dir, 2).outcome, DemoTree::Outcome::written);
        QCOMPARE(firstDifference(written, snapshot(dir)), QString());
    }

    void bundlesCarryTheirInfo_data() {
        QTest::addColumn<QString>("bundle");
        QTest::addColumn<bool>("binary");
        QTest::addColumn<QString>("identifier");
        QTest::newRow("binary Info.plist")
            << u"Applications/Pixel Forge.app"_s << true << u"com.quarrytone.pixelforge"_s;
        // The empty identifier stands for a bundle whose Info.plist lacks the key altogether.
        QTest::newRow("no identifier") << u"Applications/Quick Tally.app"_s << false << QString();
        QTest::newRow("login item")
            << u"Applications/Beacon.app/Contents/Library/LoginItems/Beacon Helper.app"_s << false
            << u"com.plumleaf.beacon-helper"_s;
        QTest::newRow("in the demo Home")
            << u"Users/demo/Applications/Ledgerly.app"_s << false << u"com.fernbrook.ledgerly"_s;
    }
    void bundlesCarryTheirInfo() {
        QFETCH(QString, bundle);
        QFETCH(bool, binary);
        QFETCH(QString, identifier);
        const QString contents = m_tree.filePath(u"tree/"_s + bundle + u"/Contents"_s);
        QFile file(contents + u"/Info.plist"_s);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A binary property list starts with these eight bytes; an XML one does not.
        QCOMPARE(file.read(8) == "bplist00", binary);
        const QVariantMap info = plistAt(file.fileName());
        QCOMPARE(info.value(u"CFBundleIdentifier"_s).toString(), identifier);
        // toString() gives an empty string for a missing key as well as for an empty value, so the
        // presence of the key is checked separately.
        QCOMPARE(info.contains(u"CFBundleIdentifier"_s), !identifier.isEmpty());
        // Without an executable name this path would be the MacOS folder itself, which isFile()
        // rejects.
        const QFileInfo executable(contents + u"/MacOS/"_s +
                                   info.value(u"CFBundleExecutable"_s).toString());
        QVERIFY2(executable.isFile() && executable.isExecutable(),
                 qPrintable(executable.filePath()));
    }

    // The scanner compares launch targets with bundle paths inside the tree, so a tree
    // asked for by a relative path must still name its programs absolutely.
    void launchJobsStartProgramsInsideTheTree() {
        const QString root = QDir(m_tree.path()).absoluteFilePath(u"tree"_s);
        for (const QString& folder : {u"Users/demo/Library/LaunchAgents"_s,
                                      u"Library/LaunchAgents"_s, u"Library/LaunchDaemons"_s}) {
            int insideBundles = 0;
            const QDir jobs(root + u'/' + folder);
            for (const QString& name : jobs.entryList({u"*.plist"_s}, QDir::Files)) {
                // The program is the first argument. If the list is missing or empty this gives an
                // empty string, which fails the check for the root below.
                const QString program = plistAt(jobs.filePath(name))
                                            .value(u"ProgramArguments"_s)
                                            .toList()
                                            .value(0)
                                            .toString();
                QVERIFY2(program.startsWith(root + u'/'), qPrintable(name + u": "_s + program));
                // A job may start something outside a bundle or name a program that does not
                // exist, so these are only counted; each folder needs at least one that leads to a
                // real file in a bundle.
                if (program.contains(u".app/") && QFileInfo(program).isFile())
                    ++insideBundles;
            }
            QVERIFY2(insideBundles > 0, qPrintable(folder));
        }
    }

    void writesOnlyIntoAnEmptyFolder_data() {
        // A path ending in a slash is created as a folder, any other as a file with its parent
        // folders.
        QTest::addColumn<QString>("existing");
        QTest::addColumn<DemoTree::Outcome>("outcome");
        QTest::newRow("a file in it") << u"tree/notes.txt"_s << DemoTree::Outcome::refused;
        QTest::newRow("a hidden file in it") << u"tree/.keep"_s << DemoTree::Outcome::refused;
        QTest::newRow("an empty folder in it") << u"tree/sub/"_s << DemoTree::Outcome::refused;
        QTest::newRow("a file in its place") << u"tree"_s << DemoTree::Outcome::refused;
        QTest::newRow("empty") << u"tree/"_s << DemoTree::Outcome::written;
    }
    void writesOnlyIntoAnEmptyFolder() {
        QFETCH(QString, existing);
        QFETCH(DemoTree::Outcome, outcome);
        QTemporaryDir temporary;
        const QString path = temporary.filePath(existing);
        if (existing.endsWith(u'/')) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("mine") == 4);
        }
        // Covers the parent folder, so that a refused write is caught even if it leaves something
        // beside the tree.
        const auto before = snapshot(temporary.path());

        const DemoTree::Result result = DemoTree::write(temporary.filePath(u"tree"_s), 1);
        QCOMPARE(result.outcome, outcome);
        if (outcome == DemoTree::Outcome::refused) {
            QVERIFY(!result.message.contains(u'\n'));
            QCOMPARE(firstDifference(before, snapshot(temporary.path())), QString());
        } else {
            QVERIFY(QFileInfo(temporary.filePath(u"tree/Applications"_s)).isDir());
        }
    }

    // Qt Test runs this before the other slots, wherever it is declared.
    void initTestCase() {
        QVERIFY(m_tree.isValid());
        const QString current = QDir::currentPath();
        // The tree is asked for by a relative path on purpose, as the launch job test needs. The
        // current folder is put back before the result is checked, so that a failed write does not
        // leave the process in the temporary one.
        QVERIFY(QDir::setCurrent(m_tree.path()));
        const DemoTree::Result result = DemoTree::write(u"tree"_s, 1);
        QVERIFY(QDir::setCurrent(current));
        QCOMPARE(result.outcome, DemoTree::Outcome::written);
    }

private:
    QTemporaryDir m_tree;
};

QTEST_MAIN(DemoTreeTest)
#include "demo_tree_test.moc"
