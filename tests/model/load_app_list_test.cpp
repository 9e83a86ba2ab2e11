/*
 * Checks how the list of applications is put together from the bundles found in a temporary tree
 * and from bundles dropped onto it. Each test lays out its own tree, calls loadAppList with places
 * rooted there, and compares the names in order, so filtering, merging and sorting are tested
 * together. The tests share nothing but the constant for the own identifier.
 */
#include "catalogue/app_discovery.h"
#include "model/load_app_list.h"
#include "support/app_fixtures.h"
#include "support/tree_builder.h"

#include <QTest>

namespace {

const std::optional<QString> ownID = QStringLiteral("app.ornivex.Ornivex");

} // namespace

class LoadAppListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void leavesOutProtectedAppsAndItself() {
        TreeBuilder tree;
        // The identifier is in upper case so that the check for protected applications has to
        // ignore case: Notes is in neither expected list.
        tree.bundle("Applications/Notes.app", identified("COM.APPLE.Notes"));
        tree.bundle("Applications/Ornivex.app", identified("app.ornivex.Ornivex"));
        tree.bundle("Applications/Anonymous.app");
        tree.bundle("Users/u/Applications/Writer.app", identified("com.acme.writer"));
        const auto apps = loadAppList(
            Places::at(FilePath(tree.path("Users/u")), FilePath(tree.root())), {}, ownID);
        QCOMPARE(namesOf(apps), (QStringList{"Anonymous", "Writer"}));
        // Without an own identifier, an application without one would be taken for Ornivex.
        QCOMPARE(
            namesOf(loadAppList(Places::at(FilePath(tree.path("Users/u")), FilePath(tree.root())),
                                {}, std::nullopt)),
            (QStringList{"Ornivex", "Writer"}));
    }

    void mergesDroppedBundlesAfterEqualNames() {
        TreeBuilder tree;
        tree.bundle("Applications/Writer.app", identified("com.acme.writer"));
        const auto dropped = AppDiscovery::info(FilePath(tree.bundle("Downloads/writer.app")));
        const auto listedAlready =
            AppDiscovery::info(FilePath(tree.path("Applications/Writer.app")));
        // Nothing was created at this path, so the entry has to drop out of the list.
        AppInfo gone = *dropped;
        gone.url = FilePath(tree.path("Downloads/Gone.app"));
        gone.name = "Gone";
        const auto apps =
            loadAppList(Places::at(FilePath(tree.path("Users/u")), FilePath(tree.root())),
                        {*dropped, *listedAlready, gone, *dropped}, ownID);
        // Four dropped entries add one row: the second is already listed, Gone has nothing on
        // disk, and the last repeats the first.
        QCOMPARE(namesOf(apps), (QStringList{"Writer", "writer"}));
        QCOMPARE(apps.last().url, dropped->url);
    }

    void droppedDanglingLinkStillCounts() {
        TreeBuilder tree;
        AppInfo dropped;
        // An existence check that follows links would see nothing here; the link itself has to be
        // enough.
        dropped.url = FilePath(tree.link("Downloads/Moved.app", tree.path("nowhere")));
        dropped.name = "Moved";
        QCOMPARE(
            namesOf(loadAppList(Places::at(FilePath(tree.path("Users/u")), FilePath(tree.root())),
                                {dropped}, ownID)),
            QStringList{"Moved"});
    }
};

QTEST_MAIN(LoadAppListTest)
#include "load_app_list_test.moc"
