// The window's confirmation and report for an application that its installer removes: the
// packages that would go along are named before the user agrees, and the report leads with
// the installer's step. The installer here answers as PackageKit would; the real removal is
// tested against the daemon in removal/package_installer_test.
#include "ui/alert.h"
#include "ui/content_view.h"
#include "ui/detail_view.h"
#include "ui/main_window.h"
#include "ui/report_view.h"
#include "window_fixture.h"

#include <QLabel>
#include <QTest>

namespace {

InstallerPlan notesPackagePlan() {
    InstallerPlan plan;
    plan.kind = AppKind::package;
    plan.name = QStringLiteral("notes");
    plan.targets = {QStringLiteral("notes;2.1;amd64;debian")};
    plan.dependents = {QStringLiteral("notes-spellcheck")};
    return plan;
}

} // namespace

class InstallerStepViewTest : public QObject {
    Q_OBJECT

private slots:
    void confirmationNamesDependentsAndReportLeadsWithTheStep() {
        WindowFixture fixture;
        BackgroundJobs jobs;
        const auto listed = jobs.loadAppList;
        jobs.loadAppList = [listed, notes = fixture.notesPath()](auto&&... arguments) {
            QList<AppInfo> apps = listed(arguments...);
            for (AppInfo& app : apps)
                if (app.id() == notes)
                    app.kind = AppKind::package;
            return apps;
        };
        jobs.planInstaller = [](const AppInfo&, const InstallerContext&) {
            return std::optional(notesPackagePlan());
        };
        std::optional<RemovalJob> received;
        jobs.removeApp = [&received](const RemovalJob& job) {
            received = job;
            RemovalReport report;
            report.installer = InstallerStep{
                AppKind::package, QStringLiteral("notes"), InstallerOutcome::removed, {}};
            for (const Leftover& item : job.items)
                report.items.append(
                    RemovalReport::Item::removed(item.url, item.size, item.category));
            return report;
        };
        fixture.model->setBackgroundJobs(jobs);

        MainWindow window(fixture.model.get(), &fixture.icons);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        fixture.loadApps();
        fixture.selectAndScan(fixture.notesPath());
        QTRY_VERIFY(fixture.model->installerPlan());

        fixture.model->setConfirmingUninstall(true);
        Alert* alert = window.content()->detail()->confirmation();
        QVERIFY(alert);
        QVERIFY2(alert->informativeText().startsWith(
                     "Package notes is removed through PackageKit first. This also removes 1 "
                     "package that depends on it: notes-spellcheck."),
                 qPrintable(alert->informativeText()));
        QTest::qWait(200);
        keepPicture(alert, "confirmation.png");

        // The job carries the plan as the alert showed it, its dependents confirmed.
        fixture.model->uninstall();
        fixture.model->setConfirmingUninstall(false);
        QTRY_VERIFY(fixture.model->report());
        QVERIFY(received && received->installerPlan == notesPackagePlan());
        QVERIFY(received->dependentsConfirmed);

        QTRY_VERIFY(window.content()->reportSheet() &&
                    window.content()->reportSheet()->isVisible());
        QStringList texts;
        for (const QLabel* label : window.content()->reportSheet()->findChildren<QLabel*>())
            texts.append(label->text());
        QVERIFY2(texts.contains("Package notes removed through PackageKit"),
                 qPrintable(texts.join(" | ")));
        QTest::qWait(200);
        keepPicture(window.content()->reportSheet(), "report.png");
    }
};

QTEST_MAIN(InstallerStepViewTest)
#include "installer_step_view_test.moc"
