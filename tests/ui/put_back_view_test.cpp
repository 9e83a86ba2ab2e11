/*
 * Runs an uninstall through the model and then undoes it through the window's buttons, checking
 * the sheets, the application list and the files on disk. There are two ways back: the report
 * sheet's Put Back, and the Recent Removals view, which lists the journal. Both end in a put-back
 * report sheet. The steps run in the background, so most results are polled with QTRY macros
 * rather than read at once.
 */
#include "removal/removal_mode.h"
#include "ui/content_view.h"
#include "ui/main_window.h"
#include "ui/put_back_report_view.h"
#include "ui/recent_removals_list_model.h"
#include "ui/recent_removals_view.h"
#include "ui/report_view.h"
#include "window_fixture.h"

#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Returns the first action whose text matches exactly, searching submenus too because findChildren
// is recursive, or null when there is none. The caller must therefore spell the text as the menu
// does, including the single ellipsis character.
QAction* menuAction(QMainWindow& window, const QString& text) {
    for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

// Uninstalls Notes with everything it left, as the window's Uninstall does, up to the report.
void uninstallNotes(WindowFixture& fixture, RemovalMode mode) {
    fixture.selectAndScan(fixture.notesPath());
    // The mode has to be set before uninstall() starts the removal.
    fixture.model->setDeletePermanently(mode == RemovalMode::permanent);
    fixture.model->uninstall();
    // isRemoving() alone would not prove that a removal took place, so the report is required as
    // well. On a timeout the macro records the failure and returns from this helper only; the
    // calling test carries on.
    QTRY_VERIFY(!fixture.model->isRemoving() && fixture.model->report());
}

} // namespace

class PutBackViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before any fixture exists. By the XDG convention these variables take precedence
    // over the defaults below the home folder, so values inherited from the user's session could
    // lead out of the temporary tree.
    void initTestCase() {
        // The Trash and the journal live in the fixture's Home.
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_STATE_HOME");
    }

    // From the report sheet the uninstall is put back, and the application is listed again.
    void theReportPutsBackAndTheApplicationReturns() {
        WindowFixture fixture;
        MainWindow window(fixture.model.get(), &fixture.icons);
        window.show();
        fixture.loadApps();
        uninstallNotes(fixture, RemovalMode::trash);
        fixture.loadApps();
        // The fixture lists Notes and Vanishing, so one application is left after Notes has gone.
        QCOMPARE(fixture.model->apps().size(), 1);
        QTRY_VERIFY(window.content()->reportSheet());
        QPushButton* putBack = button(window.content()->reportSheet(), "Put Back");
        QVERIFY(putBack);
        keepPicture(window.content()->reportSheet(), "report-with-put-back.png");

        putBack->click();
        QTRY_VERIFY(window.content()->putBackReportSheet());
        keepPicture(window.content()->putBackReportSheet(), "put-back-report.png");
        // Putting back withdraws the uninstall report, so the two sheets do not compete.
        QVERIFY(!fixture.model->report());
        QVERIFY(labelTexts(window.content()->putBackReportSheet()).contains("Put back 3 items"));
        // No loadApps() call stands between the click and this check: the model has to refresh its
        // list by itself.
        QTRY_COMPARE(fixture.model->apps().size(), 2);
        QVERIFY(QFile::exists(fixture.tree.path("Users/u/Library/Caches/com.example.notes")));
    }

    void aPermanentRemovalOffersNoPutBack() {
        WindowFixture fixture;
        MainWindow window(fixture.model.get(), &fixture.icons);
        window.show();
        fixture.loadApps();
        uninstallNotes(fixture, RemovalMode::permanent);
        QTRY_VERIFY(window.content()->reportSheet());
        QVERIFY(!button(window.content()->reportSheet(), "Put Back"));
        // Finding Done shows that the sheet's buttons can be found, so the missing Put Back means
        // something.
        QVERIFY(button(window.content()->reportSheet(), "Done"));
    }

    // File > Recent Removals lists the journal, and its Put Back acts on the chosen entry only
    // while something of it is in the Trash.
    void recentRemovalsListsTheJournal() {
        WindowFixture fixture;
        MainWindow window(fixture.model.get(), &fixture.icons);
        window.show();
        fixture.loadApps();
        uninstallNotes(fixture, RemovalMode::trash);
        // Clears the report without putting anything back, which leaves the removed items in the
        // Trash for the journal entry to offer.
        fixture.model->setReport({});
        QAction* recent = menuAction(window, QStringLiteral("Recent Removals\u2026"));
        QVERIFY(recent);
        recent->trigger();
        auto* view = window.findChild<RecentRemovalsView*>();
        QVERIFY(view);
        QListView* list = view->list();
        // The view exists as soon as the action is triggered, but its rows may arrive later.
        QTRY_COMPARE(list->model()->rowCount(), 1);
        const QModelIndex row = list->model()->index(0, 0);
        QCOMPARE(row.data().toString(), QString("Notes"));
        QVERIFY(
            row.data(RecentRemovalsListModel::detailRole).toString().endsWith("3 in the Trash"));
        QPushButton* putBack = button(view, "Put Back");
        list->setCurrentIndex(row);
        QVERIFY(putBack->isEnabled());
        keepPicture(view, "recent-removals.png");
        putBack->click();
        QTRY_VERIFY(window.content()->putBackReportSheet());
        // The old view must be gone before the action is triggered again, or findChild could
        // return it instead of the new one.
        QTRY_VERIFY(window.findChildren<RecentRemovalsView*>().isEmpty());

        // Once everything is back, the entry stays listed without anything to put back.
        recent->trigger();
        view = window.findChild<RecentRemovalsView*>();
        QTRY_VERIFY(!view->list()
                         ->model()
                         ->index(0, 0)
                         .data(RecentRemovalsListModel::canPutBackRole)
                         .toBool());
        // The entry is made current first, so that the disabled button reflects the entry and not
        // a missing choice.
        view->list()->setCurrentIndex(view->list()->model()->index(0, 0));
        QVERIFY(!button(view, "Put Back")->isEnabled());
    }
};

QTEST_MAIN(PutBackViewTest)
#include "put_back_view_test.moc"
