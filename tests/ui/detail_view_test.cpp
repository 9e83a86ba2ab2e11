#include "ui/busy_indicator.h"
#include "ui/detail_view.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

enum class Phase { scanning, idleChecked, idleNothingChecked, idleNothingFound, removing };

QString pageOf(const DetailView& view) {
    QWidget* page = view.content()->currentWidget();
    if (page == view.leftoverList())
        return "list";
    return page->findChild<BusyIndicator*>() ? "scanning" : "nothing";
}

void enter(WindowFixture& fixture, Phase phase) {
    fixture.loadApps();
    switch (phase) {
    case Phase::scanning:
        fixture.model->setSelectedAppID(fixture.notesPath());
        return;
    case Phase::idleNothingFound:
        QVERIFY(QDir(fixture.vanishingPath()).removeRecursively());
        fixture.selectAndScan(fixture.vanishingPath());
        return;
    case Phase::idleChecked:
    case Phase::idleNothingChecked:
    case Phase::removing:
        break;
    }
    fixture.selectAndScan(fixture.notesPath());
    if (phase == Phase::idleNothingChecked)
        fixture.model->setChecked(QSet<QString>());
    if (phase == Phase::removing) {
        fixture.model->setDeletePermanently(true);
        fixture.model->uninstall();
    }
}

} // namespace

class DetailViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void phases_data() {
        QTest::addColumn<Phase>("phase");
        QTest::addColumn<bool>("rescan");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("listEnabled");
        QTest::addColumn<bool>("select");
        QTest::addColumn<bool>("spinner");
        QTest::addColumn<bool>("uninstall");
        QTest::newRow("scanning") << Phase::scanning << false << "scanning" << true << false
                                  << false << false;
        QTest::newRow("idle, items found")
            << Phase::idleChecked << true << "list" << true << true << false << true;
        QTest::newRow("idle, items found, nothing checked")
            << Phase::idleNothingChecked << true << "list" << true << true << false << false;
        QTest::newRow("idle, nothing found")
            << Phase::idleNothingFound << true << "nothing" << true << false << false << false;
        QTest::newRow("removing") << Phase::removing << false << "list" << false << false << true
                                  << false;
    }
    void phases() {
        QFETCH(Phase, phase);
        QFETCH(bool, rescan);
        QFETCH(QString, page);
        QFETCH(bool, listEnabled);
        QFETCH(bool, select);
        QFETCH(bool, spinner);
        QFETCH(bool, uninstall);
        WindowFixture fixture;
        DetailView view(fixture.model.get(), &fixture.icons);
        view.show();
        enter(fixture, phase);
        QCOMPARE(view.rescanButton()->isEnabled(), rescan);
        QCOMPARE(pageOf(view), page);
        QCOMPARE(view.leftoverList()->isEnabled(), listEnabled);
        QCOMPARE(view.selectButton()->isEnabled(), select);
        QCOMPARE(view.removalIndicator()->isVisible(), spinner);
        QCOMPARE(view.uninstallButton()->isEnabled(), uninstall);
        // Granted access shows neither the banner nor its divider.
        QVERIFY(!view.accessBanner()->isVisible());
    }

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
        const Leftover first = fixture.model->items().first();
        fixture.model->setChecked(first, false);
        QVERIFY(view.summary()->text().startsWith(
            QString("%1 of %2 items selected \u00B7 ").arg(count - 1).arg(count)));
        QCOMPARE(view.leftoverList()->model()->index(1, 0).data(Qt::CheckStateRole).toInt(),
                 int(Qt::Unchecked));
    }

    void identityLineAndPath() {
        WindowFixture fixture;
        DetailView view(fixture.model.get(), &fixture.icons);
        fixture.loadApps();
        fixture.selectAndScan(fixture.notesPath());
        const auto labels = view.findChildren<QLabel*>();
        const bool shown = std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
            return label->text() == "com.example.notes \u00B7 version 2.1";
        });
        QVERIFY(shown);
    }

    // However long the name and identifier, the header asks for no more width than for a
    // short one, so the sidebar keeps its width and nothing is cut off at the window's edge.
    void longIdentityKeepsTheViewsWidth() {
        WindowFixture fixture;
        const QString longName = QString("Long Name ").repeated(12).trimmed();
        const QString longID = "com.example." + QString("segment.").repeated(20) + "app";
        fixture.tree.bundle(
            "Applications/" + longName + ".app",
            {{"CFBundleIdentifier", longID}, {"CFBundleShortVersionString", "2026.12.21-beta.4"}});
        DetailView view(fixture.model.get(), &fixture.icons);
        view.show();
        fixture.loadApps();
        fixture.selectAndScan(fixture.notesPath());
        const int shortWidth = view.minimumSizeHint().width();
        fixture.selectAndScan(fixture.tree.path("Applications/" + longName + ".app"));
        QCOMPARE(view.minimumSizeHint().width(), shortWidth);
        const auto labels = view.findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [&](QLabel* label) {
            return label->text() == longID + " \u00B7 version 2026.12.21-beta.4" &&
                   label->toolTip() == label->text();
        }));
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
        fixture.model->setChecked(QSet<QString>());
        QTest::keyClick(&view, Qt::Key_Return);
        QVERIFY(!fixture.model->confirmingUninstall());

        fixture.model->selectRecommended();
        fixture.model->setDeletePermanently(true);
        QTest::keyClick(&view, Qt::Key_Return);
        QVERIFY(fixture.model->confirmingUninstall());
        QMessageBox* alert = view.confirmation();
        QVERIFY(alert);
        QCOMPARE(alert->text(), QString("Uninstall Notes?"));
        QVERIFY(alert->informativeText().contains("deleted permanently. This cannot be undone."));
        QStringList labels;
        for (QAbstractButton* button : alert->buttons())
            labels.append(button->text());
        QVERIFY(labels.contains("Delete Permanently"));
        QVERIFY(labels.contains("Cancel"));

        QTest::keyClick(alert, Qt::Key_Escape);
        QTRY_VERIFY(!fixture.model->confirmingUninstall());
        QVERIFY(!fixture.model->isRemoving());
        QTRY_VERIFY(!view.confirmation());

        fixture.model->setDeletePermanently(false);
        fixture.model->setConfirmingUninstall(true);
        QVERIFY(view.confirmation()->informativeText().contains("moved to the Trash."));
    }
};

QTEST_MAIN(DetailViewTest)
#include "detail_view_test.moc"
