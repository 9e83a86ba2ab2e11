/*
 * Drives a whole MainWindow over a fixture's model and checks both directions: what the user does
 * to the widgets must reach the model, and what changes in the model must show in the widgets.
 * Each test builds its own WindowFixture before the window, so the model and icons that the window
 * points to outlive it. Loading, sizing and the search for removed applications finish later
 * through the event loop, so the tests wait on a signal or poll before they look at rows.
 */
#include "platform/access_probe.h"
#include "ui/app_list_model.h"
#include "ui/busy_indicator.h"
#include "ui/content_view.h"
#include "ui/detail_view.h"
#include "ui/main_window.h"
#include "ui/report_view.h"
#include "ui/sidebar_view.h"
#include "window_fixture.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// One item went and one stayed. Nothing here creates the two paths: the sheet is tested on the
// report's data alone.
RemovalReport reportWithOneFailure(const QString& root) {
    RemovalReport report;
    report.items = {RemovalReport::Item::removed(FilePath(root + "/gone")),
                    RemovalReport::Item::failed(FilePath(root + "/kept"), "Permission denied")};
    report.freedBytes = 2'000;
    return report;
}

// What a drag ending over the window sends: its entry, then the drop.
bool sendDrop(QWidget* target, QMimeData* data) {
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, data, Qt::LeftButton, {});
    // A Qt event starts out accepted, so without this a window that left the drop alone would look
    // as if it had taken it.
    drop.ignore();
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// Whether a label of `parent` begins with `text`.
bool hasLabel(QWidget* parent, const QString& text) {
    // The search goes through nested children and includes hidden labels, so a false result means
    // that no such label exists and not merely that it is out of sight.
    const QList<QLabel*> labels = parent->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(),
                       [&](const QLabel* label) { return label->text().startsWith(text); });
}

} // namespace

// Each slot is an independent test with its own fixture and window, so the slots can run alone or
// in another order.
class ContentViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One window, no way to open another, and the reload command that only reloads.
    void windowAndItsCommands() {
        WindowFixture fixture;
        MainWindow window(fixture.model.get(), &fixture.icons);
        QCOMPARE(window.windowTitle(), QString("Ornivex"));
        QCOMPARE(window.centralWidget()->minimumSize(), QSize(880, 560));
        QStringList items;
        QAction* reload = nullptr;
        // findChildren descends into submenus, so an entry for a new window would be found there
        // too.
        for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
            for (QAction* action : menu->actions()) {
                items.append(action->text());
                if (action->text() == "Reload Applications")
                    reload = action;
            }
        }
        QVERIFY2(!items.join('|').contains("New"), qPrintable(items.join('|')));
        QVERIFY(reload);
        QCOMPARE(reload->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        // The spy must be attached before the trigger. The load begins inside trigger(), which is
        // why isLoadingApps() holds on the next line, and it ends once wait() runs the event loop.
        QSignalSpy loaded(fixture.model.get(), &AppModel::appsLoaded);
        reload->trigger();
        QVERIFY(fixture.model->isLoadingApps());
        QVERIFY(loaded.wait());
        QCOMPARE(window.content()->reloadAction()->toolTip(),
                 QString("Reload the list of applications"));
    }

    // Showing the window starts the first load. The spinner stands in for a list that has no rows
    // yet; a reload keeps the old rows in place, so it must run without the spinner.
    void firstAppearanceLoadsWithSpinnerOnlyWhileEmpty() {
        WindowFixture fixture;
        MainWindow window(fixture.model.get(), &fixture.icons);
        QSignalSpy loaded(fixture.model.get(), &AppModel::appsLoaded);
        window.show();
        BusyIndicator* spinner = window.content()->sidebar()->loadingIndicator();
        QVERIFY(fixture.model->isLoadingApps());
        QVERIFY(spinner->isVisible());
        // isHidden() asks for the view's own flag, so this cannot pass just because some parent is
        // out of sight.
        QVERIFY(window.content()->detail()->isHidden());
        QVERIFY(loaded.wait());
        QVERIFY(!spinner->isVisible());
        QCOMPARE(window.content()->sidebar()->list()->model()->rowCount(), 2);

        // Two rows are listed by now, so the model is loading again while the spinner has to stay
        // away.
        window.content()->reloadAction()->trigger();
        QVERIFY(fixture.model->isLoadingApps());
        QVERIFY(!spinner->isVisible());
        QVERIFY(loaded.wait());
    }

    // The list highlights the model's selection, and the detail stays while a search hides it.
    void selectionFollowsTheModelThroughSearches() {
        WindowFixture fixture;
        MainWindow window(fixture.model.get(), &fixture.icons);
        window.show();
        QTRY_COMPARE(window.content()->sidebar()->list()->model()->rowCount(), 2);
        QListView* list = window.content()->sidebar()->list();
        // First from list to model: row 1 is Vanishing. Then the other way: selecting Notes in the
        // model must move the list back to row 0.
        list->setCurrentIndex(list->model()->index(1, 0));
        QCOMPARE(fixture.model->selectedAppID(), std::optional(fixture.vanishingPath()));
        fixture.model->setSelectedAppID(fixture.notesPath());
        QCOMPARE(list->currentIndex().row(), 0);

        // Only Vanishing matches, so the selected Notes has no row to highlight. The model must
        // still keep Notes selected, or the detail view would close while the user types.
        fixture.model->setSearch("vanish");
        QCOMPARE(list->model()->rowCount(), 1);
        QVERIFY(!list->selectionModel()->hasSelection());
        QCOMPARE(fixture.model->selectedAppID(), std::optional(fixture.notesPath()));
        QVERIFY(window.content()->detail()->isVisible());
        // A search of blanks filters nothing: both rows return, and the highlight returns to Notes
        // at row 0.
        fixture.model->setSearch("  ");
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(list->currentIndex().row(), 0);
    }

    // Sizes fill in rows already listed; sorting by size from the View menu moves the
    // larger application up, and by name puts it back.
    void sizesFillTheRowsAndSortThemFromTheViewMenu() {
        WindowFixture fixture;
        // The extra 200,000 bytes make Vanishing the larger application, so the order by size is
        // the reverse of the order by name. The file has to exist before the window is shown and
        // measuring starts.
        fixture.tree.fileOfSize("Applications/Vanishing.app/Contents/Resources/big", 200'000);
        MainWindow window(fixture.model.get(), &fixture.icons);
        QSignalSpy sized(fixture.model.get(), &AppModel::appSizesChanged);
        window.show();
        QListView* list = window.content()->sidebar()->list();
        QTRY_COMPARE(list->model()->rowCount(), 2);
        // Looks the rows up by position on each call, so the result shows the order at that
        // moment.
        const auto rows = [list](int role) {
            return QStringList{list->model()->index(0, 0).data(role).toString(),
                               list->model()->index(1, 0).data(role).toString()};
        };
        // wait() sees only signals sent while it runs. The sizes may already have arrived while
        // the rows were polled above, so the count is looked at first.
        QVERIFY(sized.count() > 0 || sized.wait(20000));
        QCOMPARE(rows(Qt::DisplayRole), (QStringList{"Notes", "Vanishing"}));
        QVERIFY(!rows(AppListModel::sizeTextRole).contains(QString()));

        const auto menuAction = [&window](const QString& text) {
            for (QAction* action : window.findChildren<QAction*>()) {
                if (action->text() == text)
                    return action;
            }
            return static_cast<QAction*>(nullptr);
        };
        QVERIFY(menuAction("Sort by Name")->isChecked());
        menuAction("Sort by Size")->trigger();
        QCOMPARE(rows(Qt::DisplayRole), (QStringList{"Vanishing", "Notes"}));
        // The two sort commands exclude each other: choosing the size has to clear the mark at the
        // name.
        QVERIFY(!menuAction("Sort by Name")->isChecked());
        menuAction("Sort by Name")->trigger();
        QCOMPARE(rows(Qt::DisplayRole), (QStringList{"Notes", "Vanishing"}));
    }

    // Gone applications follow the installed ones under their own heading, which is no row
    // to select; a group is selected, searched and removed like an application.
    void removedApplicationsFollowTheInstalledOnes() {
        WindowFixture fixture;
        // Two files carry the identifier com.zeta.paint and no installed bundle does, so they form
        // one removed application with two items.
        fixture.tree.fileOfSize("Users/u/Library/Caches/com.zeta.paint/cache.db", 40'000);
        fixture.tree.file("Users/u/Library/Preferences/com.zeta.paint.plist");
        MainWindow window(fixture.model.get(), &fixture.icons);
        QSignalSpy found(fixture.model.get(), &AppModel::removedAppsChanged);
        window.show();
        QVERIFY(found.wait(20000));
        QListView* list = window.content()->sidebar()->list();
        // Two installed applications, the heading and one group make four rows: 0 and 1, then 2,
        // then 3.
        QCOMPARE(list->model()->rowCount(), 4);
        const QModelIndex heading = list->model()->index(2, 0);
        QCOMPARE(heading.data().toString(), u"Removed Applications"_s);
        QVERIFY(!(heading.flags() & Qt::ItemIsSelectable));
        const QModelIndex gone = list->model()->index(3, 0);
        QCOMPARE(gone.data().toString(), u"com.zeta.paint"_s);
        QVERIFY(!gone.data(AppListModel::sizeTextRole).toString().isEmpty());

        // Selects through the selection model, so the list itself has to pass the choice on to the
        // application model.
        list->selectionModel()->select(gone, QItemSelectionModel::ClearAndSelect);
        QVERIFY(fixture.model->selectedRemovedApp());
        QCOMPARE(fixture.model->items().size(), 2);
        DetailView* detail = window.findChild<DetailView*>();
        QVERIFY(detail->isVisible());
        QPushButton* remove = button(detail, u"Remove\u2026"_s);
        QVERIFY(remove);
        // A removed application opens with nothing checked, so its button stays disabled until the
        // user has chosen items.
        QVERIFY(!remove->isEnabled());
        fixture.model->selectAll();
        QVERIFY(remove->isEnabled());

        // The group matches and keeps its heading, which gives two rows. The group moves from row
        // 3 to row 1, and the selection has to move with it.
        fixture.model->setSearch(u"zeta"_s);
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(list->selectionModel()->selectedRows(), QModelIndexList{list->model()->index(1, 0)});
        // With no group left to show, the heading goes as well, and Notes is the single row.
        fixture.model->setSearch(u"notes"_s);
        QCOMPARE(list->model()->rowCount(), 1);
    }

    // The same path is dropped twice, first as plain text and then as a file URL, so the kind of
    // data alone decides whether the window takes it.
    void dropOfABundleSelectsItAndTextIsRefused() {
        WindowFixture fixture;
        MainWindow window(fixture.model.get(), &fixture.icons);
        window.show();
        QTRY_VERIFY(!fixture.model->apps().isEmpty());

        QMimeData text;
        text.setText(fixture.droppablePath());
        QVERIFY(!sendDrop(&window, &text));

        QMimeData bundle;
        bundle.setUrls({QUrl::fromLocalFile(fixture.droppablePath())});
        QVERIFY(sendDrop(&window, &bundle));
        // The drop is accepted at once, but the selection may follow later, so it is polled. The
        // sidebar is read after that, when the new row exists.
        QTRY_COMPARE(fixture.model->selectedAppID(), std::optional(fixture.droppablePath()));
        QCOMPARE(window.content()->sidebar()->list()->currentIndex().data().toString(),
                 QString("Dropped"));
    }

    // Return in the search field never asks to uninstall the selected application, which the
    // filter may hide; Down and Return move into the results, Escape clears the field.
    void searchFieldKeysStayInTheSidebar() {
        WindowFixture fixture;
        MainWindow window(fixture.model.get(), &fixture.icons);
        window.show();
        // Keyboard focus needs a window that is really on the screen; the key tests below depend
        // on it.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(window.content()->sidebar()->list()->model()->rowCount(), 2);
        // Scanned first so that uninstalling is possible. Otherwise Return would open no
        // confirmation anyway and the checks below would prove nothing.
        fixture.selectAndScan(fixture.notesPath());
        QVERIFY(window.content()->detail()->uninstallButton()->isEnabled());
        QLineEdit* search = window.content()->sidebar()->searchField();
        search->setFocus(Qt::ShortcutFocusReason);
        QTest::keyClicks(search, "vanish");
        QCOMPARE(fixture.model->search(), QString("vanish"));
        QTest::keyClick(search, Qt::Key_Return);
        // Return and the keypad's Enter are different keys to Qt, so each needs its own check.
        QTest::keyClick(search, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!fixture.model->confirmingUninstall());
        QVERIFY(!window.content()->detail()->confirmation());

        // Return moves on into the results, so the focus goes back to the field first. Otherwise
        // the focus check below could pass without Down having done anything.
        search->setFocus(Qt::ShortcutFocusReason);
        QTest::keyClick(search, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), window.content()->sidebar()->list());
        // Vanishing is the one row that the filter leaves, so moving into the results replaces the
        // selected Notes with it.
        QCOMPARE(fixture.model->selectedAppID(), std::optional(fixture.vanishingPath()));

        search->setFocus(Qt::ShortcutFocusReason);
        QTest::keyClick(search, Qt::Key_Escape);
        QVERIFY(search->text().isEmpty());
        QVERIFY(fixture.model->search().isEmpty());
        QCOMPARE(window.content()->sidebar()->list()->model()->rowCount(), 2);
    }

    // An empty list has two causes with different texts: a search that matches nothing, and a
    // folder without applications.
    void emptySidebarSaysWhy() {
        WindowFixture fixture;
        MainWindow window(fixture.model.get(), &fixture.icons);
        window.show();
        QTRY_COMPARE(window.content()->sidebar()->list()->model()->rowCount(), 2);
        QLabel* note = window.content()->sidebar()->emptyNote();
        QVERIFY(!note->isVisible());
        fixture.model->setSearch("no such application");
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QString("No applications match"));

        // The search is cleared before the folder goes, so that the second note can come only from
        // the missing applications.
        fixture.model->setSearch({});
        QVERIFY(QDir(fixture.tree.path("Applications")).removeRecursively());
        // The model does not learn of the deleted folder until it loads again.
        fixture.loadApps();
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QString("No applications found"));
    }

    // Tabbing into the list makes a row current without choosing it; the arrow keys choose.
    void keyboardFocusAloneSelectsNothing() {
        WindowFixture fixture;
        MainWindow window(fixture.model.get(), &fixture.icons);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QListView* list = window.content()->sidebar()->list();
        QTRY_COMPARE(list->model()->rowCount(), 2);
        QLineEdit* search = window.content()->sidebar()->searchField();
        search->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(search, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list);
        // A selection would have started a scan, so both are checked: merely passing through the
        // list by Tab must cause no work.
        QVERIFY(!fixture.model->selectedAppID());
        QVERIFY(!fixture.model->isScanning());

        // Tab made row 0 current, so Down goes to row 1, which is Vanishing.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(fixture.model->selectedAppID(), std::optional(fixture.vanishingPath()));
    }

    // The sheet follows the model's report: setting one opens it, and closing it by either way
    // clears the report again.
    void sheetShowsExactlyWhileThereIsAReport() {
        WindowFixture fixture;
        MainWindow window(fixture.model.get(), &fixture.icons);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ContentView* content = window.content();
        QVERIFY(!content->reportSheet());

        // The sheet exists as soon as setReport() returns, but it may become visible later, so
        // that part is polled.
        fixture.model->setReport(reportWithOneFailure(fixture.tree.root()));
        QVERIFY(content->reportSheet());
        QTRY_VERIFY(content->reportSheet()->isVisible());
        // A sheet of the window: no title bar of its own, modal to the window alone, hanging
        // from the top of the window's content.
        ReportView* sheet = content->reportSheet();
        QVERIFY(sheet->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QCOMPARE(sheet->parentWidget()->window(), &window);
        // The sheet is a window of its own and its position is in screen coordinates, so the
        // content's corner is mapped to the screen before the two are compared.
        QTRY_COMPARE(sheet->pos().y(), content->mapToGlobal(QPoint(0, 0)).y());
        QCOMPARE(sheet->geometry().center().x(),
                 content->mapToGlobal(content->rect().center()).x());
        // The permission and its settings exist only where the system has them.
        QCOMPARE(bool(button(sheet, "Open Full Disk Access Settings\u2026")),
                 Platform::guardsPrivateFolders());
        // Nothing was forced to quit, so nothing says so.
        QVERIFY(!hasLabel(sheet, QStringLiteral("Forced")));
        // Done clears the report at once, while the sheet itself goes later through the event
        // loop.
        button(content->reportSheet(), "Done")->click();
        QVERIFY(!fixture.model->report());
        QTRY_VERIFY(!content->reportSheet());

        // This report has no failed item, so the settings button must be absent on every platform,
        // even where the first report showed it.
        RemovalReport forced;
        forced.forcedToQuit = {QStringLiteral("Writer")};
        fixture.model->setReport(forced);
        QTRY_VERIFY(content->reportSheet() && content->reportSheet()->isVisible());
        QVERIFY(!button(content->reportSheet(), "Open Full Disk Access Settings\u2026"));
        QVERIFY(hasLabel(content->reportSheet(), QStringLiteral("Forced Writer to quit")));
        // Escape has to do the same as Done, or a report would stay in the model without its
        // sheet.
        QTest::keyClick(content->reportSheet(), Qt::Key_Escape);
        QVERIFY(!fixture.model->report());
        QTRY_VERIFY(!content->reportSheet());
        // Lets the event loop run a little longer, so that a sheet reopened by a late event would
        // be caught.
        QTest::qWait(50);
        QVERIFY(!content->reportSheet());
    }
};

// Supplies this test's own main, so it does not go through TestRegistry. The moc file is included
// below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(ContentViewTest)
#include "content_view_test.moc"
