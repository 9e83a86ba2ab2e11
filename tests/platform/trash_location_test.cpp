#include "platform/trash.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TrashLocationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void homeTrashFollowsTheDataFolder_data() {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QByteArray>("dataHome");
        QTest::addColumn<bool>("honoursDataHome");
        QTest::addColumn<QByteArray>("homeTrash");
        QTest::newRow("no data folder set")
            << u"/home/u"_s << QByteArray() << true << "/home/u/.local/share/Trash"_ba;
        QTest::newRow("absolute data folder")
            << u"/home/u"_s << "/srv/data"_ba << true << "/srv/data/Trash"_ba;
        QTest::newRow("relative data folder is ignored")
            << u"/home/u"_s << "share"_ba << true << "/home/u/.local/share/Trash"_ba;
        // The demo tree's items must never land in the user's real Trash.
        QTest::newRow("a tree of its own keeps its Trash in its Home")
            << u"/tmp/tree/Users/demo"_s << "/srv/data"_ba << false
            << "/tmp/tree/Users/demo/.local/share/Trash"_ba;
        // No file name spells a lone surrogate, so there is no Trash to walk to, and an empty
        // path must not stand in for one.
        QTest::newRow("Home folder with no exact spelling")
            << u"/home/u\xD800"_s << QByteArray() << true << QByteArray();
    }
    void homeTrashFollowsTheDataFolder() {
        QFETCH(QString, home);
        QFETCH(QByteArray, dataHome);
        QFETCH(bool, honoursDataHome);
        QFETCH(QByteArray, homeTrash);
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        if (dataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome);
        const Platform::TrashOwner owner = Platform::trashOfCurrentUser(home, honoursDataHome);
        qputenv("XDG_DATA_HOME", saved);
        QCOMPARE(owner.homeTrash, homeTrash);
    }
};

QTEST_MAIN(TrashLocationTest)
#include "trash_location_test.moc"
