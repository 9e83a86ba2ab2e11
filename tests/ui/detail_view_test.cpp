/*
 * Checks the detail view on its own, without the main window, against a real model and a fixture's
 * file tree. A test creates the view first and then moves the model through loading, scanning and
 * removal, so the view has to keep up through the model's changes. A removal is held at a
 * semaphore where its middle state has to be looked at, and the real removal runs once the test
 * releases it. The other tests cover scrolling, the footer, the header line and the confirmation
 * alert.
 */
#include "model/remove_app.h"
#include "ui/alert.h"
#include "ui/busy_indicator.h"
#include "ui/detail_view.h"
#include "ui/selectable_line.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The states that decide which controls are enabled. enter() brings a fixture into one of them,
// and phases_data() holds what the view must show in each.
enum class Phase {
    scanning,
    idleChecked,
    idleNothingChecked,
    idleNothingFound,
    removing,
    browsingDuringRemoval
};

// Holds the removal back until the test lets it go, so that it is still running when looked at.
BackgroundJobs heldRemoval(const std::shared_ptr<QSemaphore>& gate) {
    BackgroundJobs jobs;
    // Only this job is replaced. It blocks its thread at acquire(), so the model has to run it
    // away from the main thread. The lambda shares ownership of the semaphore, which therefore
    // lives as long as the job does.
    jobs.removeApp = [gate](const RemovalJob& job) {
        gate->acquire();
        return removeApp(job);
    };
    return jobs;
}

// Names the page in the words of phases_data(). The leftover list is known by its pointer; the
// other two pages differ in whether they hold a BusyIndicator.
QString pageOf(const DetailView& view) {
    QWidget* page = view.content()->currentWidget();
    if (page == view.leftoverList())
        return "list";
    return page->findChild<BusyIndicator*>() ? "scanning" : "nothing";
}

// Expects a semaphore without permits, since a free permit would let the removal run through
// before it is looked at. The held job is installed first, ahead of any uninstall().
void enter(WindowFixture& fixture, Phase phase, const std::shared_ptr<QSemaphore>& gate) {
    fixture.model->setBackgroundJobs(heldRemoval(gate));
    fixture.loadApps();
    switch (phase) {
    case Phase::scanning:
        // Selecting starts the scan and returns, so the phase is caught while the scan still runs.
        fixture.model->setSelectedAppID(fixture.notesPath());
        return;
    case Phase::idleNothingFound:
        // Deleted after loading: the model still lists the application and can select it, but the
        // scan finds nothing of it.
        QVERIFY(QDir(fixture.vanishingPath()).removeRecursively());
        fixture.selectAndScan(fixture.vanishingPath());
        return;
    case Phase::idleChecked:
    case Phase::idleNothingChecked:
    case Phase::removing:
    case Phase::browsingDuringRemoval:
        break;
    }
    fixture.selectAndScan(fixture.notesPath());
    // An empty set takes every check away while the items stay listed.
    if (phase == Phase::idleNothingChecked)
        fixture.model->setChecked(QSet<QString>());
    if (phase == Phase::removing || phase == Phase::browsingDuringRemoval) {
        // With permanent deletion, the released job does not put the fixture's files into the
        // Trash.
        fixture.model->setDeletePermanently(true);
        fixture.model->uninstall();
    }
    // The removal of Notes is still held here, so Vanishing is scanned and shown while another
    // application is going.
    if (phase == Phase::browsingDuringRemoval)
        fixture.selectAndScan(fixture.vanishingPath());
}

} // namespace

// phases() runs once for each row of phases_data(); the remaining slots are single tests. Each run
// has its own fixture and view.
class DetailViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The values in a row follow the order of the columns. Rescanning needs a finished scan and no
    // removal of the shown application, selecting needs items, and uninstalling also needs a check
    // and no removal under way.
    void phases_data() {
        QTest::addColumn<Phase>("phase");
        QTest::addColumn<bool>("rescan");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("listEnabled");
        QTest::addColumn<bool>("select");
        QTest::addColumn<bool>("uninstall");
        QTest::newRow("scanning") << Phase::scanning << false << "scanning" << true << false
                                  << false;
        QTest::newRow("idle, items found")
            << Phase::idleChecked << true << "list" << true << true << true;
        QTest::newRow("idle, items found, nothing checked")
            << Phase::idleNothingChecked << true << "list" << true << true << false;
        QTest::newRow("idle, nothing found")
            << Phase::idleNothingFound << true << "nothing" << true << false << false;
        // The list stays on show during its own removal but is disabled, so the checks cannot
        // change under the running job.
        QTest::newRow("removing") << Phase::removing << false << "list" << false << false << false;
        // Another application looked at meanwhile is not shown as if it were going too; only
        // a second uninstall waits.
        QTest::newRow("another application during a removal")
            << Phase::browsingDuringRemoval << true << "list" << true << true << false;
    }
    void phases() {
        QFETCH(Phase, phase);
        QFETCH(bool, rescan);
        QFETCH(QString, page);
        QFETCH(bool, listEnabled);
        QFETCH(bool, select);
        QFETCH(bool, uninstall);
        WindowFixture fixture;
        DetailView view(fixture.model.get(), &fixture.icons);
        view.show();
        // Starts with no permits, so a removal stops at acquire() until the release below.
        const auto gate = std::make_shared<QSemaphore>();
        enter(fixture, phase, gate);
        QCOMPARE(view.rescanButton()->isEnabled(), rescan);
        QCOMPARE(pageOf(view), page);
        QCOMPARE(view.leftoverList()->isEnabled(), listEnabled);
        QCOMPARE(view.selectButton()->isEnabled(), select);
        QCOMPARE(view.uninstallButton()->isEnabled(), uninstall);
        // Granted access shows neither the banner nor its divider.
        QVERIFY(!view.accessBanner()->isVisible());
        // Lets a held removal finish; without it the job would wait for good. In phases without a
        // removal the permit goes unused.
        gate->release();
        if (phase == Phase::browsingDuringRemoval) {
            // The report marks the end of the removal, so the checks below see the state after it.
            QTRY_VERIFY(fixture.model->report());
            // The uninstall ends without taking the other application's view away.
            QCOMPARE(fixture.model->selectedAppID(), std::optional(fixture.vanishingPath()));
            QVERIFY(view.leftoverList()->isEnabled());
        }
    }

    // A newly selected application's list opens at its top, with its bundle in sight, however
    // far down the last one was scrolled.
    void aNewSelectionStartsAtTheTop() {
        WindowFixture fixture;
        // Forty log files for each application make both lists taller than the 500-pixel view, so
        // both can scroll.
        for (int i = 0; i < 40; ++i) {
            fixture.tree.fileOfSize(QString("Users/u/Library/Logs/com.example.notes.%1.log").arg(i),
                                    10);
            fixture.tree.fileOfSize(
                QString("Users/u/Library/Logs/com.example.vanishing.%1.log").arg(i), 10);
        }
        DetailView view(fixture.model.get(), &fixture.icons);
        view.resize(700, 500);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        fixture.loadApps();
        fixture.selectAndScan(fixture.notesPath());
        QScrollBar* scroll = view.leftoverList()->verticalScrollBar();
        QTRY_VERIFY(scroll->maximum() > 0);
        scroll->setValue(scroll->maximum());
        fixture.selectAndScan(fixture.vanishingPath());
        // Waits until the new list can scroll as well. In a list that fits the view the value is 0
        // anyway, and the next check would prove nothing.
        QTRY_VERIFY(scroll->maximum() > 0);
        QCOMPARE(scroll->value(), 0);
        // Row 0 is not an item: the first item, the bundle, is at row 1.
        const QRect bundleRow =
            view.leftoverList()->visualRect(view.leftoverList()->model()->index(1, 0));
        QVERIFY(view.leftoverList()->viewport()->rect().contains(bundleRow));
    }

    // The summary and the list's check marks both come from the model. With three items the text
    // goes from "3 of 3" to "2 of 3" when one check is cleared.
    void footerFollowsTheChecks() {
        WindowFixture fixture;
        DetailView view(fixture.model.get(), &fixture.icons);
        view.show();
        fixture.loadApps();
        fixture.selectAndScan(fixture.notesPath());
        const qsizetype count = fixture.model->items().size();
        QVERIFY(count >= 3);
        QVERIFY(view.summary()->text().startsWith(
            QString("%1 of %1 items selected \u00B7 ").arg(count)));
        // A copy, so the item stays valid whatever setChecked() does to the model's list.
        const Leftover first = fixture.model->items().first();
        fixture.model->setChecked(first, false);
        QVERIFY(view.summary()->text().startsWith(
            QString("%1 of %2 items selected \u00B7 ").arg(count - 1).arg(count)));
        // Item 0 of the model is row 1 of the list, because a row that is no item stands above it.
        QCOMPARE(view.leftoverList()->model()->index(1, 0).data(Qt::CheckStateRole).toInt(),
                 int(Qt::Unchecked));
    }

    // A line too long for the header ends in an ellipsis, never in a cut that reads as
    // another version.
    void identityLineAndPath() {
        WindowFixture fixture;
        DetailView view(fixture.model.get(), &fixture.icons);
        view.resize(700, 500);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        fixture.loadApps();
        fixture.selectAndScan(fixture.notesPath());
        SelectableLine* identity = view.identityLine();
        QCOMPARE(identity->fullText(), QString("com.example.notes \u00B7 version 2.1"));
        QCOMPARE(identity->text(), identity->fullText());
        // Eight pixels less than the full text needs, so it has to be shortened whatever the font.
        identity->setFixedWidth(identity->fontMetrics().horizontalAdvance(identity->fullText()) -
                                8);
        QVERIFY(identity->isElided());
        QVERIFY2(identity->text().endsWith(u'\u2026'), qPrintable(identity->text()));
        // Without its last character, the ellipsis, the shown text must be a plain beginning of
        // the full one, so nothing was taken from the front or the middle.
        QVERIFY(identity->fullText().startsWith(identity->text().chopped(1)));
    }

    // However long the name and identifier, the header asks for no more width than for a
    // short one, so the sidebar keeps its width and nothing is cut off at the window's edge.
    void longIdentityKeepsTheViewsWidth() {
        WindowFixture fixture;
        // The name has 12 × 10 − 1 = 119 characters and the identifier 12 + 20 × 8 + 3 = 175, far
        // wider than the header. With ".app" the folder name is 123 characters, within the usual
        // limit of 255.
        const QString longName = QString("Long Name ").repeated(12).trimmed();
        const QString longID = "com.example." + QString("segment.").repeated(20) + "app";
        fixture.tree.bundle(
            "Applications/" + longName + ".app",
            {{"CFBundleIdentifier", longID}, {"CFBundleShortVersionString", "2026.12.21-beta.4"}});
        DetailView view(fixture.model.get(), &fixture.icons);
        view.show();
        fixture.loadApps();
        fixture.selectAndScan(fixture.notesPath());
        // Measured with the short name as the reference, in the same view, so that the font and
        // the style cannot account for a difference.
        const int shortWidth = view.minimumSizeHint().width();
        fixture.selectAndScan(fixture.tree.path("Applications/" + longName + ".app"));
        QCOMPARE(view.minimumSizeHint().width(), shortWidth);
        QCOMPARE(view.identityLine()->fullText(), longID + " \u00B7 version 2026.12.21-beta.4");
        QVERIFY(view.identityLine()->isElided());
    }

    // Return opens the alert only when there is something to uninstall; the alert's texts
    // follow the removal mode chosen before it opens.
    void confirmationAlert() {
        WindowFixture fixture;
        DetailView view(fixture.model.get(), &fixture.icons);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        fixture.loadApps();
        fixture.selectAndScan(fixture.notesPath());
        // With nothing checked there is nothing to uninstall, so Return must leave the
        // confirmation closed.
        fixture.model->setChecked(QSet<QString>());
        QTest::keyClick(&view, Qt::Key_Return);
        QVERIFY(!fixture.model->confirmingUninstall());

        // Brings checks back so that Return has something to ask about. The mode is set before the
        // key, since the alert takes its texts from it when it opens.
        fixture.model->selectRecommended();
        fixture.model->setDeletePermanently(true);
        QTest::keyClick(&view, Qt::Key_Return);
        QVERIFY(fixture.model->confirmingUninstall());
        Alert* alert = view.confirmation();
        QVERIFY(alert);
        QCOMPARE(alert->text(), QString("Uninstall Notes?"));
        QVERIFY(alert->informativeText().contains("deleted permanently. This cannot be undone."));
        QStringList labels;
        for (QAbstractButton* button : alert->buttons())
            labels.append(button->text());
        QVERIFY(labels.contains("Delete Permanently"));
        QVERIFY(labels.contains("Cancel"));

        // Escape means Cancel: the confirmation ends and no removal starts. The alert itself may
        // go a little later, so its absence is polled.
        QTest::keyClick(alert, Qt::Key_Escape);
        QTRY_VERIFY(!fixture.model->confirmingUninstall());
        QVERIFY(!fixture.model->isRemoving());
        QTRY_VERIFY(!view.confirmation());

        fixture.model->setDeletePermanently(false);
        // Opens the alert from the model's side, without a key. It exists as soon as the call
        // returns, so its text can be read directly.
        fixture.model->setConfirmingUninstall(true);
        QVERIFY(view.confirmation()->informativeText().contains("moved to the Trash."));
    }
};

// As the class is declared in a source file, its moc output has to be included here for the slots
// to be found.
QTEST_MAIN(DetailViewTest)
#include "detail_view_test.moc"
