/*
 * Checks the sizes that AppModel works out in the background once its list is loaded, and the
 * order built from them. The pass first publishes a size for each application under its id and
 * then groups what gone applications left behind. Tests that look between these steps wrap one of
 * the background jobs with a semaphore, which must be installed before the load that starts the
 * pass. The ordering itself is tested on plain values without a model.
 */
#include "model/app_sizes.h"
#include "model/scan_app.h"
#include "model_fixture.h"
#include "support/app_fixtures.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString caches = u"Users/u/Library/Caches/"_s;
// An upper limit for slow machines; a wait returns as soon as its signal or condition is there.
constexpr int waitMilliseconds = 20000;

} // namespace

class AppSizesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The list is shown while the pass is held back; what arrives afterwards is, for each
    // application, its bundle and recommended leftovers as its own scan finds them, without
    // the vendor's updater that both share.
    void sizesFollowTheListAndMatchEachOwnScan() {
        ModelFixture fixture;
        const QString writer =
            fixture.tree.bundle(u"Applications/Writer.app"_s, identified(u"com.acme.writer"_s));
        fixture.tree.fileOfSize(u"Applications/Writer.app/Contents/Resources/big"_s, 300000);
        fixture.tree.fileOfSize(caches + u"com.acme.writer/data"_s, 50000);
        const QString notes =
            fixture.tree.bundle(u"Applications/Notebook.app"_s, identified(u"com.acme.notes"_s));
        fixture.tree.fileOfSize(caches + u"com.acme.notes/data"_s, 900000);
        fixture.tree.fileOfSize(caches + u"com.acme.updater/data"_s, 70000);
        const QString plain = fixture.tree.bundle(u"Applications/Plain.app"_s);

        const auto model = fixture.makeModel();
        const auto gate = std::make_shared<QSemaphore>();
        BackgroundJobs jobs;
        // The capture copies the real function before the assignment replaces it, so the wrapper
        // calls that one and not itself. The semaphore starts at zero and blocks the job until
        // release(). Both sides share ownership of it, so a job still running after the test keeps
        // it alive.
        jobs.sizeCatalogue = [gate, real = jobs.sizeCatalogue](const QList<AppInfo>& listed,
                                                     const Places& places) {
            gate->acquire();
            return real(listed, places);
        };
        model->setBackgroundJobs(jobs);
        QSignalSpy sized(model.get(), &AppModel::appSizesChanged);
        QVERIFY(loadAndWait(*model));
        QCOMPARE(namesOf(model->filteredApps()), (QStringList{u"Notebook"_s, u"Plain"_s, u"Writer"_s}));
        // The list is complete and shown, yet no size is known because the pass is waiting at the
        // gate.
        QVERIFY(model->appSizes().isEmpty());

        gate->release();
        QVERIFY(sized.wait(waitMilliseconds));
        // Built from the same home and root as the fixture, so the scans below look at the same
        // tree as the model's pass.
        const Places places = Places::at(fixture.home(), fixture.root());
        for (const AppInfo& app : model->apps()) {
            const AppScan own = scanApp(app, otherApps(model->apps(), app), places,
                                        {.search = LeftoverSearch::withRelated});
            // The fallback of -1 tells an application without any entry from one whose size is 0.
            QCOMPARE(model->appSizes().value(app.id(), -1), recommendedSize(app, own.items));
        }
        const qint64 writerSize = model->appSizes().value(writer);
        // The bundle's 300000 bytes and the cache's 50000 make at least 350000. The shared updater
        // would add 70000 and reach 420000, so staying below that shows it was left out. For
        // Notebook the same sum gives 900000 and 970000.
        QVERIFY2(writerSize >= 350000 && writerSize < 420000, qPrintable(QString::number(writerSize)));
        QVERIFY(model->appSizes().value(notes) >= 900000);
        QVERIFY(model->appSizes().value(notes) < 970000);
        // A bundle without identifier or leftovers still gets an entry.
        QVERIFY(model->appSizes().contains(plain));

        model->setAppOrder(AppOrder::bySize);
        QCOMPARE(namesOf(model->filteredApps()), (QStringList{u"Notebook"_s, u"Writer"_s, u"Plain"_s}));
        // "Plain" has no "e" and drops out, while the other two stay largest first: the filter
        // works on top of the chosen order.
        model->setSearch(u"e"_s);
        QCOMPARE(namesOf(model->filteredApps()), (QStringList{u"Notebook"_s, u"Writer"_s}));
        model->setAppOrder(AppOrder::byName);
        QCOMPARE(namesOf(model->filteredApps()), (QStringList{u"Notebook"_s, u"Writer"_s}));
    }

    // A rescan after leftovers went away shows the smaller size; a pass overtaken by a newer
    // one never overwrites it.
    void rescanRefreshesTheSizes() {
        ModelFixture fixture;
        const QString writer =
            fixture.tree.bundle(u"Applications/Writer.app"_s, identified(u"com.acme.writer"_s));
        const QString cache = fixture.tree.fileOfSize(caches + u"com.acme.writer/data"_s, 500000);
        const auto model = fixture.makeModel();
        QSignalSpy sized(model.get(), &AppModel::appSizesChanged);
        QVERIFY(loadAndWait(*model));
        QVERIFY(sized.wait(waitMilliseconds));
        // Kept for comparison: the size includes the cache file of 500000 bytes that is removed
        // next.
        const qint64 before = model->appSizes().value(writer);
        QVERIFY(before >= 500000);

        QVERIFY(QFile::remove(cache));
        QVERIFY(selectAndWait(*model, writer));
        model->rescan();
        QVERIFY(sized.wait(waitMilliseconds));
        // Removing 500000 bytes has to lower the size by more than 400000; the margin allows for
        // differences in how sizes on disk are counted.
        QVERIFY(model->appSizes().value(writer) < before - 400000);
    }

    // Sorting the unclaimed entries into gone applications' groups can take long on a crowded
    // disk: the sizes are shown while it is held back, and the pass ends with the groups.
    void sizesAreShownBeforeTheGoneApplicationsAreGrouped() {
        ModelFixture fixture;
        const QString writer =
            fixture.tree.bundle(u"Applications/Writer.app"_s, identified(u"com.acme.writer"_s));
        fixture.tree.fileOfSize(caches + u"com.acme.writer/data"_s, 50000);
        // No bundle carries this identifier, so no application claims the folder and it ends up in
        // a group of its own.
        fixture.tree.fileOfSize(caches + u"com.orbitfin.notes/data"_s, 40000);
        const auto model = fixture.makeModel();
        const auto gate = std::make_shared<QSemaphore>();
        BackgroundJobs jobs;
        // Only the grouping is held back here; the sizes are worked out by the real job without
        // delay.
        jobs.groupRemovedApps = [gate, real = jobs.groupRemovedApps](
                                    const QList<Leftover>& unclaimed,
                                    const QList<AppIdentity>& installed, const Places& places) {
            gate->acquire();
            return real(unclaimed, installed, places);
        };
        model->setBackgroundJobs(jobs);
        QSignalSpy sized(model.get(), &AppModel::appSizesChanged);
        QVERIFY(loadAndWait(*model));
        QVERIFY(sized.wait(waitMilliseconds));
        QVERIFY(model->appSizes().value(writer) >= 50000);
        QVERIFY(model->removedApps().isEmpty());
        // The pass counts as running until the groups are there as well, even though the sizes are
        // already shown.
        QVERIFY(model->isSizingApps());

        gate->release();
        // The groups are read right after this wait, so they must be in place before the model
        // reports the pass as ended.
        QTRY_VERIFY_WITH_TIMEOUT(!model->isSizingApps(), waitMilliseconds);
        QCOMPARE(model->removedApps().size(), 1);
        QCOMPARE(model->removedApps().front().identifier, u"com.orbitfin.notes"_s);
    }

    void bySizeIsLargestFirstWithUnsizedLast_data() {
        QTest::addColumn<QList<qint64>>("sizes"); // per application A, B, C, D; -1: not sized
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("distinct") << QList<qint64>{1, 30, 20, 4} << QStringList{"B", "C", "D", "A"};
        // B and D share 9, A and C share 5. Within each pair the order by name remains, which
        // gives B, D, A, C.
        QTest::newRow("ties keep name order")
            << QList<qint64>{5, 9, 5, 9} << QStringList{"B", "D", "A", "C"};
        // A size of 0 is a known size, so B comes before A and C, which have none.
        QTest::newRow("unsized last, in name order")
            << QList<qint64>{-1, 0, -1, 7} << QStringList{"D", "B", "A", "C"};
    }
    void bySizeIsLargestFirstWithUnsizedLast() {
        QFETCH(QList<qint64>, sizes);
        QFETCH(QStringList, expected);
        QList<AppInfo> apps;
        QHash<QString, qint64> sized;
        for (const QString& name : {u"A"_s, u"B"_s, u"C"_s, u"D"_s}) {
            apps.append(namedApp(u"/Applications/"_s + name + u".app"_s, name));
            // The application was appended just before, so its position is the size of the list
            // minus one. A negative value is not stored, which is what makes an application
            // unsized.
            if (const qint64 size = sizes[apps.size() - 1]; size >= 0)
                sized.insert(apps.last().id(), size);
        }
        QCOMPARE(namesOf(inOrder(apps, AppOrder::bySize, sized)), expected);
        // Sizes are passed here too but must have no effect; the applications were created in name
        // order, so the list comes back unchanged.
        QCOMPARE(namesOf(inOrder(apps, AppOrder::byName, sized)), namesOf(apps));
    }
};

QTEST_MAIN(AppSizesTest)
#include "app_sizes_test.moc"
