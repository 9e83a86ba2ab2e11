#include "platform/trash.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TrashLocationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void homeTrashFollowsTheDataFolder_data() {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QByteArray>("dataHome");
        QTest::addColumn<QByteArray>("homeTrash");
        QTest::newRow("no data folder set")
            << u"/home/u"_s << QByteArray() << "/home/u/.local/share/Trash"_ba;
        QTest::newRow("absolute data folder") << u"/home/u"_s << "/srv/data"_ba
                                              << "/srv/data/Trash"_ba;
        QTest::newRow("relative data folder is ignored") << u"/home/u"_s << "share"_ba
                                                         << "/home/u/.local/share/Trash"_ba;
        // No file name spells a lone surrogate, so there is no Trash to walk to, and an empty
        // path must not stand in for one.
        QTest::newRow("Home folder with no exact spelling")
            << u"/home/u\xD800"_s << QByteArray() << QByteArray();
    }
    void homeTrashFollowsTheDataFolder() {
        QFETCH(QString, home);
        QFETCH(QByteArray, dataHome);
        QFETCH(QByteArray, homeTrash);
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        if (dataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome);
        const Platform::TrashOwner owner = Platform::trashOfCurrentUser(home);
        qputenv("XDG_DATA_HOME", saved);
        QCOMPARE(owner.homeTrash, homeTrash);
    }
};

QTEST_MAIN(TrashLocationTest)
#include "trash_location_test.moc"
