#include "platform/descriptor_walk.h"
#include "platform/system_calls.h"
#include "support/tree_builder.h"

#include <QDir>
#include <QTest>

#include <fcntl.h>

using namespace Qt::StringLiterals;

namespace {

using Walk = Platform::DescriptorWalk<QString>;

// The status of the folder at `path`, as the walk reads it on a descriptor.
ItemStatus statusOfFolderAt(const QString& path) {
    SystemResult<FileDescriptor> folder =
        SystemCalls::openPath(QFile::encodeName(path), O_RDONLY | O_DIRECTORY);
    if (!folder)
        qFatal("cannot open %s", qPrintable(path));
    return *Platform::statusOfFolder(folder->get());
}

} // namespace

class DescriptorWalkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Down a/b/c and back up: each climb must land in the folder the walk came down from.
    // A folder moved to another parent while the walk was below it leads ".." elsewhere, and
    // the walk ends there instead of going on in a folder it never entered.
    void climbsOnlyIntoTheFolderItCameFrom_data() {
        QTest::addColumn<bool>("moveMeanwhile");
        QTest::newRow("tree left alone") << false;
        QTest::newRow("middle folder moved to another parent") << true;
    }
    void climbsOnlyIntoTheFolderItCameFrom() {
        QFETCH(bool, moveMeanwhile);
        TreeBuilder tree;
        tree.folder(u"top/a/b/c"_s);
        tree.folder(u"elsewhere"_s);
        SystemResult<FileDescriptor> top =
            SystemCalls::openPath(QFile::encodeName(tree.path(u"top"_s)), O_RDONLY | O_DIRECTORY);
        QVERIFY(top);

        Walk walk(top->get());
        for (const char* name : {"a", "b", "c"}) {
            SystemResult<Walk::Opened> opened = walk.open(name);
            QVERIFY(opened);
            walk.enter(std::move(*opened), QString::fromLatin1(name));
        }
        QCOMPARE(Platform::statusOfFolder(walk.current())->identity,
                 statusOfFolderAt(tree.path(u"top/a/b/c"_s)).identity);
        if (moveMeanwhile)
            QVERIFY(QDir().rename(tree.path(u"top/a/b"_s), tree.path(u"elsewhere/b"_s)));

        const Walk::Left fromC = walk.leave();
        QCOMPARE(fromC.payload, u"c"_s);
        QCOMPARE(fromC.climb, Platform::Climb::done); // c's ".." is still b, wherever b is
        const Walk::Left fromB = walk.leave();
        QCOMPARE(fromB.payload, u"b"_s);
        if (moveMeanwhile) {
            QCOMPARE(fromB.climb, Platform::Climb::movedMeanwhile);
            QVERIFY(walk.isAtTop());
            return;
        }
        QCOMPARE(fromB.climb, Platform::Climb::done);
        QCOMPARE(Platform::statusOfFolder(walk.current())->identity,
                 statusOfFolderAt(tree.path(u"top/a"_s)).identity);
        const Walk::Left fromA = walk.leave();
        QCOMPARE(fromA.climb, Platform::Climb::done);
        QVERIFY(walk.isAtTop());
        QCOMPARE(walk.current(), top->get());
    }

    // A link is never entered, whatever it points at.
    void opensNoLink() {
        TreeBuilder tree;
        tree.folder(u"top/real"_s);
        tree.link(u"top/link"_s, tree.path(u"top/real"_s));
        SystemResult<FileDescriptor> top =
            SystemCalls::openPath(QFile::encodeName(tree.path(u"top"_s)), O_RDONLY | O_DIRECTORY);
        QVERIFY(top);
        const Walk walk(top->get());
        QVERIFY(!walk.open("link"));
        QVERIFY(walk.open("real"));
    }
};

QTEST_MAIN(DescriptorWalkTest)
#include "descriptor_walk_test.moc"
