/*
 * Tests selecting and removing several applications together. The first test feeds hand-made item
 * lists to the function that combines them and checks owner, sharing and recommendation. The
 * second drives a whole model over a temporary tree, from loading the list through the scan and
 * the uninstall to the report and the updated list. The removal job is wrapped so that the test
 * can count the jobs while the files are really removed.
 */
#include "model/remove_app.h"
#include "model/several_apps.h"
#include "model/view_texts.h"
#include "model_fixture.h"
#include "platform/file_system.h"
#include "removal/trash_sandbox.h"
#include "support/app_fixtures.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString caches = u"Users/u/Library/Caches/"_s;

// Only the path and the sharing vary; the fixed values keep other differences out of the
// recommendation checks.
Leftover item(const QString& path, const QList<QString>& sharedWith = {}) {
    return {FilePath(path), LeftoverCategory::caches, MatchKind::bundleID, 10, sharedWith, false,
            std::nullopt};
}

QStringList lines(const SeveralAppsItems& combined) {
    QStringList out;
    for (const Leftover& leftover : combined.items)
        out.append(leftover.id() + u" under "_s + combined.ownerOf.value(leftover.id()) +
                   u" shared with ["_s + leftover.sharedWith.join(u", "_s) + u']');
    return out;
}

} // namespace

class SeveralAppsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this once before the first test, which matters because the uninstall below moves
    // real files.
    void initTestCase() { sandboxTrash(); }

    // Removed once, under the first that has it, and shared only with what stays installed.
    void sharedItemsAreTakenOnceAndSharedOnlyWithWhatStays() {
        const QList<AppInfo> apps{namedApp(u"/A.app"_s, u"Alpha"_s),
                                  namedApp(u"/B.app"_s, u"Beta"_s)};
        // Both applications have /x: it stays under Alpha, and Beta is struck from its sharing
        // because Beta goes too. /y loses Beta in the same way but keeps Gamma, which is not among
        // the two.
        const SeveralAppsItems combined = combinedItems(
            apps, {{item(u"/x"_s, {u"Beta"_s}), item(u"/y"_s, {u"Beta"_s, u"Gamma"_s})},
                   {item(u"/x"_s, {u"Alpha"_s}), item(u"/z"_s)}});
        QCOMPARE(lines(combined), (QStringList{u"/x under /A.app shared with []"_s,
                                               u"/y under /A.app shared with [Gamma]"_s,
                                               u"/z under /B.app shared with []"_s}));
        // Striking the names has an effect: /x is recommended now that nobody else shares it,
        // while Gamma still holds /y back.
        QVERIFY(combined.items[0].isRecommended());
        QVERIFY(!combined.items[1].isRecommended());
        QCOMPARE(jointName(apps), u"Alpha and Beta"_s);
        QCOMPARE(jointName(apps + QList{namedApp(u"/C.app"_s, u"Gamma"_s)}),
                 u"Alpha, Beta and Gamma"_s);
    }

    // Three applications: their items under each name, one removal for all of them (so one
    // administrator prompt), one report that names them, and all three gone from the list.
    void threeApplicationsGoInOneUninstall() {
        ModelFixture fixture;
        QStringList bundles;
        for (const QString& name : {u"Alpha"_s, u"Beta"_s, u"Gamma"_s}) {
            bundles.append(fixture.tree.bundle(u"Applications/"_s + name + u".app"_s,
                                               identified(u"com.acme."_s + name.toLower())));
            fixture.tree.fileOfSize(caches + u"com.acme."_s + name.toLower() + u"/data"_s, 100);
        }
        // None of the four applications has this identifier; it only has the vendor's prefix in
        // common with them, which makes it a shared item.
        fixture.tree.fileOfSize(caches + u"com.acme.updater/data"_s, 100);
        const QString other =
            fixture.tree.bundle(u"Applications/Other.app"_s, identified(u"com.acme.other"_s));
        auto model = fixture.makeModel();
        QVERIFY(loadAndWait(*model));
        // Held by a shared pointer so that copies of the job append to the same list as the one
        // the test reads.
        auto removals = std::make_shared<QList<RemovalJob>>();
        BackgroundJobs jobs;
        jobs.removeApp = [removals](const RemovalJob& job) {
            removals->append(job);
            return removeApp(job);
        };
        model->setBackgroundJobs(jobs);

        QSignalSpy scanned(model.get(), &AppModel::scanFinished);
        // Selected as Gamma, Alpha, Beta on purpose; the model has to give the selection back in
        // the order of the list.
        model->setSelectedAppIDs({bundles[2], bundles[0], bundles[1]});
        QVERIFY(scanned.wait());
        QCOMPARE(model->selectedAppIDs(), bundles);
        QCOMPARE(model->selectionName(), u"Alpha, Beta and Gamma"_s);
        QStringList headings;
        for (const LeftoverGroup& group : model->groups())
            headings.append(group.appName + u' ' + rawValue(group.category) + u' ' +
                            QString::number(group.items.size()));
        // The vendor's updater is listed once, under the first, still shared with Other.
        QCOMPARE(headings, (QStringList{u"Alpha application 1"_s, u"Alpha caches 2"_s,
                                        u"Beta application 1"_s, u"Beta caches 1"_s,
                                        u"Gamma application 1"_s, u"Gamma caches 1"_s}));
        const QList<Leftover> items = model->items();
        const auto updater = std::find_if(items.begin(), items.end(), [](const Leftover& l) {
            return l.url.lastComponent() == u"com.acme.updater";
        });
        QVERIFY(updater != items.end());
        QCOMPARE(updater->sharedWith, QList<QString>{u"Other"_s});
        // Of the seven items, the three bundles and the three caches of their own are preselected.
        // The updater is not, since Other still shares it.
        QCOMPARE(model->selectedItems().size(), 6);

        QSignalSpy published(model.get(), &AppModel::reportChanged);
        model->uninstall();
        QVERIFY(published.wait(30000));
        // One job carrying all three applications, rather than three jobs.
        QCOMPARE(removals->size(), 1);
        QCOMPARE(removals->first().apps.size(), 3);
        QCOMPARE(model->reportAppName(), u"Alpha, Beta and Gamma"_s);
        QCOMPARE(model->report()->removed().size(), 6);
        QVERIFY(model->reportRemovedApp());
        QCOMPARE(ViewTexts::reportHeading(model->reportAppName(), *model->report(),
                                          model->reportRemovedApp(), model->reportAppCount()),
                 u"Alpha, Beta and Gamma were uninstalled"_s);
        for (const QString& bundle : bundles)
            QVERIFY(!FileSystem::itemExists(bundle));
        // The updater was never selected, so the uninstall has to leave it in place.
        QVERIFY(FileSystem::itemExists(fixture.tree.path(caches + u"com.acme.updater"_s)));
        // The list may be brought up to date only after the report is published, so this
        // comparison retries.
        QTRY_COMPARE(namesOf(model->apps()), QStringList{u"Other"_s});
        QVERIFY(model->selectedAppIDs().isEmpty());
        QVERIFY(FileSystem::itemExists(other));
    }
};

QTEST_MAIN(SeveralAppsTest)
#include "several_apps_test.moc"
