/*
 * Drives the leftover list through a real QListView with synthetic mouse, keyboard and tooltip
 * events, and checks what the model and the row delegate answer. Groups become one flat run of
 * rows, each heading followed by its items, so the tests address rows by number. A click on a
 * check box or the Space key ends in the model's checkRequested signal, and the mark itself
 * changes only through setChecked. The reveal button reports through the delegate's own signal
 * instead. Click points are pixel offsets from a row's edges, so they have to move with the
 * delegate's painted layout.
 */
#include "desktop/icon_cache.h"
#include "ui/leftover_list_model.h"
#include "ui/leftover_row_delegate.h"

#include <QApplication>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

namespace {

// A Linux desktop has no Finder.
#ifdef Q_OS_MACOS
const QString revealHelp = QStringLiteral("Show in Finder");
#else
const QString revealHelp = QStringLiteral("Show in File Manager");
#endif

// Only the path, category and system flag vary between items; the remaining values are filler that
// no test here checks. An item's id is its path, which is what setChecked and the request checks
// rely on.
Leftover leftover(const QString& path, LeftoverCategory category, bool isSystem = false) {
    return Leftover{FilePath(path), category,    MatchKind::bundleID, 4096, {},
                    isSystem,       std::nullopt};
}

// Two sections: two caches, then one preference.
QList<LeftoverGroup> smallGroups() {
    // Flattened, this gives row 0 "Caches", row 1 a, row 2 b, row 3 "Preferences" and row 4
    // c.plist. The tests use these numbers directly, so an added item shifts them. Only c.plist is
    // a system item, which makes row 4 the one with a lock.
    return {{LeftoverCategory::caches,
             {leftover("/h/Library/Caches/a", LeftoverCategory::caches),
              leftover("/h/Library/Caches/b", LeftoverCategory::caches)}},
            {LeftoverCategory::preferences,
             {leftover("/Library/Preferences/c.plist", LeftoverCategory::preferences, true)}}};
}

// A list the way the detail view shows it, over plain data.
struct ListFixture {
    // The view is declared last so that it is destroyed first: setModel and setItemDelegate take
    // no ownership, and the delegate in turn holds a pointer to the icon cache.
    Platform::IconCache icons;
    LeftoverListModel model{[](const FilePath& url) { return url.path(); }, Layout::macos};
    LeftoverRowDelegate delegate{&icons};
    QListView view;

    explicit ListFixture(const QList<LeftoverGroup>& groups) {
        model.setGroups(groups);
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        view.setUniformItemSizes(false);
        view.resize(640, 420);
        view.show();
    }

    // visualRect answers in viewport coordinates, which is why the tests send their events to the
    // viewport and not to the view.
    QRect rowRect(int row) { return view.visualRect(model.index(row)); }
};

} // namespace

class LeftoverListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsAreHeadingsThenItems() {
        ListFixture list(smallGroups());
        // Two headings plus three items.
        QCOMPARE(list.model.rowCount(), 5);
        const QStringList shown{"Caches", "a", "b", "Preferences", "c.plist"};
        for (int row = 0; row < shown.size(); ++row)
            QCOMPARE(list.model.index(row).data().toString(), shown[row]);
        // Without any flags a heading can be neither selected nor checked, and keyboard navigation
        // steps over it.
        QCOMPARE(list.model.flags(list.model.index(0)), Qt::NoItemFlags);
        QVERIFY(list.model.flags(list.model.index(1)).testFlag(Qt::ItemIsUserCheckable));
        QCOMPARE(list.model.index(4).data(LeftoverListModel::folderRole).toString(),
                 QString("/Library/Preferences"));
    }

    void checksFollowTheSetHandedIn() {
        ListFixture list(smallGroups());
        QSignalSpy changed(&list.model, &QAbstractItemModel::dataChanged);
        // Item b goes from unchecked to checked while the other items keep their state, so a
        // single dataChanged is expected.
        list.model.setChecked({"/h/Library/Caches/b"});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(list.model.index(1).data(Qt::CheckStateRole).value<Qt::CheckState>(),
                 Qt::Unchecked);
        QCOMPARE(list.model.index(2).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
        // Handing in the same set again must stay silent, so the count remains 1.
        list.model.setChecked({"/h/Library/Caches/b"});
        QCOMPARE(changed.size(), 1);
    }

    // The list asks for a change and shows it only once the owner of the marks agrees.
    void clickOnCheckBoxRequestsTheToggle() {
        ListFixture list(smallGroups());
        QVERIFY(QTest::qWaitForWindowExposed(&list.view));
        QSignalSpy requests(&list.model, &LeftoverListModel::checkRequested);
        const QRect row = list.rowRect(2);
        // 18 pixels in from the left edge falls on the check box of row 2, item b.
        QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {},
                          QPoint(row.left() + 18, row.center().y()));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0][0].value<Leftover>().id(), QString("/h/Library/Caches/b"));
        // The request carries the wanted state, not the current one: b is unchecked, so true is
        // asked for.
        QCOMPARE(requests[0][1].toBool(), true);
        // Nothing here answers the request with setChecked, so the row must still show the old
        // state.
        QCOMPARE(list.model.index(2).data(Qt::CheckStateRole).value<Qt::CheckState>(),
                 Qt::Unchecked);
    }

    void keyboardMovesAcrossSectionsAndSpaceToggles() {
        ListFixture list(smallGroups());
        // c.plist starts out checked so that Space on it has to ask for false, the opposite
        // direction from the click test.
        list.model.setChecked({"/Library/Preferences/c.plist"});
        list.view.setFocus();
        list.view.setCurrentIndex(list.model.index(2));
        QTest::keyClick(&list.view, Qt::Key_Down);
        // Down from row 2 lands on row 4 because row 3 is the "Preferences" heading, which is not
        // enabled.
        QCOMPARE(list.view.currentIndex().row(), 4);
        QSignalSpy requests(&list.model, &LeftoverListModel::checkRequested);
        QTest::keyClick(&list.view, Qt::Key_Space);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0][1].toBool(), false);
    }

    void revealButtonAsksForTheItem() {
        ListFixture list(smallGroups());
        QVERIFY(QTest::qWaitForWindowExposed(&list.view));
        QSignalSpy reveals(&list.delegate, &LeftoverRowDelegate::revealRequested);
        // Watched as well to show that a click on the reveal button does not also toggle the
        // item's check mark.
        QSignalSpy requests(&list.model, &LeftoverListModel::checkRequested);
        const QRect row = list.rowRect(4);
        QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {},
                          QPoint(row.right() - 20, row.center().y()));
        QCOMPARE(reveals.size(), 1);
        QCOMPARE(reveals[0][0].value<FilePath>().path(), QString("/Library/Preferences/c.plist"));
        QCOMPARE(requests.size(), 0);
    }

    void hoverHelpNamesTheLockAndTheRevealButton() {
        ListFixture list(smallGroups());
        QVERIFY(QTest::qWaitForWindowExposed(&list.view));
        const QRect row = list.rowRect(4);
        const auto helpAt = [&](QPoint point) {
            // A tooltip left from the previous probe would be read as the answer to this one, so
            // it has to be gone first. If it stays, the returned marker text matches no expected
            // help and the comparison fails.
            QToolTip::hideText();
            if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
                return QStringLiteral("a hover help that stays");
            // Sending the help event directly avoids the hover delay and the need to move the real
            // pointer.
            QHelpEvent help(QEvent::ToolTip, point, list.view.viewport()->mapToGlobal(point));
            QApplication::sendEvent(list.view.viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(helpAt(QPoint(row.right() - 20, row.center().y())), revealHelp);
        // The lock stands left of the size column; find it by its help.
        const QString lockHelp("System-wide item \u2013 may require an administrator password");
        // Probes leftwards in steps of 3 pixels from 40 to 220 pixels off the right edge. Without
        // a hit, 60 steps bring lockX to exactly right - 220 and the loop ends there, so the check
        // after it tells a find from running out.
        int lockX = row.right() - 40;
        while (lockX > row.right() - 220 && helpAt(QPoint(lockX, row.center().y())) != lockHelp)
            lockX -= 3;
        QVERIFY(lockX > row.right() - 220);
        // A user-owned item has no lock to explain.
        QCOMPARE(helpAt(QPoint(lockX, list.rowRect(1).center().y())), QString());
    }

    void disabledListIgnoresClicks() {
        ListFixture list(smallGroups());
        QVERIFY(QTest::qWaitForWindowExposed(&list.view));
        // Disabled only after the window is exposed, so the clicks reach a list that is laid out.
        // Both points are the ones that work on an enabled list in the tests above.
        list.view.setEnabled(false);
        QSignalSpy reveals(&list.delegate, &LeftoverRowDelegate::revealRequested);
        QSignalSpy requests(&list.model, &LeftoverListModel::checkRequested);
        const QRect row = list.rowRect(4);
        QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {},
                          QPoint(row.right() - 20, row.center().y()));
        QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {},
                          QPoint(row.left() + 18, row.center().y()));
        // Sizes cannot be negative, so a zero sum means that both spies stayed empty.
        QCOMPARE(reveals.size() + requests.size(), 0);
    }

    // Rows are painted, not built: ten thousand items cost no more widgets than ten.
    void tenThousandItemsBuildNoWidgetPerRow() {
        QList<Leftover> items;
        for (int i = 0; i < 10'000; ++i)
            items.append(leftover(QStringLiteral("/h/Library/Caches/item%1").arg(i),
                                  LeftoverCategory::caches));
        ListFixture list({{LeftoverCategory::caches, items}});
        QVERIFY(QTest::qWaitForWindowExposed(&list.view));
        // One heading plus 10'000 items, so the last valid row is 10'000.
        QCOMPARE(list.model.rowCount(), 10'001);
        // Grabbing forces a full paint, so widgets that painting might create would exist before
        // they are counted.
        const QImage painted = list.view.grab().toImage();
        QVERIFY(!painted.isNull());
        // Scrolling to the end makes the far rows get laid out too; with a view 420 pixels high,
        // the top row must then be close to the last one.
        list.view.scrollTo(list.model.index(10'000));
        const QModelIndex topRow = list.view.indexAt(QPoint(5, 5));
        QVERIFY2(topRow.row() > 9'000, qPrintable(QString::number(topRow.row())));
        // The bound leaves room for the view's own children, such as the viewport and scroll bars,
        // but not for one widget per visible row and beyond.
        QVERIFY2(list.view.findChildren<QWidget*>().size() < 20,
                 qPrintable(QString::number(list.view.findChildren<QWidget*>().size())));
    }
};

// Supplies main with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(LeftoverListTest)
#include "leftover_list_test.moc"
