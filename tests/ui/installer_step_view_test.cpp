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

#include <QSignalSpy>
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

// The listed applications `isPackaged` picks come from packages, whose installer plans as
// `plan` does. The removal keeps the job it is handed in `received` and reports each
// application's package, named in lower case, and every item as removed, so that what the
// window shows can only have come through the job.
BackgroundJobs packagedJobs(std::function<bool(const AppInfo&)> isPackaged,
                            std::function<InstallerPlan(const AppInfo&)> plan,
                            std::optional<RemovalJob>& received) {
    BackgroundJobs jobs;
    jobs.loadAppList = [listed = jobs.loadAppList, isPackaged](auto&&... arguments) {
        QList<AppInfo> apps = listed(arguments...);
        for (AppInfo& app : apps)
            if (isPackaged(app))
                app.kind = AppKind::package;
        return apps;
    };
    jobs.planInstaller = [plan](const AppInfo& app, const InstallerContext&) {
        return std::optional(plan(app));
    };
    jobs.removeApp = [&received](const RemovalJob& job) {
        received = job;
        RemovalReport report;
        for (const AppInfo& app : job.apps)
            report.installers.append({app.id(), InstallerStep{AppKind::package,
                                                              app.name.toLower(),
                                                              InstallerOutcome::removed,
                                                              {}}});
        for (const Leftover& item : job.items)
            report.items.append(RemovalReport::Item::removed(item.url, item.size, item.category));
        return report;
    };
    return jobs;
}

} // namespace

class InstallerStepViewTest : public QObject {
    Q_OBJECT

private slots:
    void confirmationNamesDependentsAndReportLeadsWithTheStep() {
        WindowFixture fixture;
        std::optional<RemovalJob> received;
        const BackgroundJobs jobs = packagedJobs(
            [notes = fixture.notesPath()](const AppInfo& app) { return app.id() == notes; },
            [](const AppInfo&) { return notesPackagePlan(); }, received);
        fixture.model->setBackgroundJobs(jobs);

        MainWindow window(fixture.model.get(), &fixture.icons);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        fixture.loadApps();
        fixture.selectAndScan(fixture.notesPath());
        QTRY_VERIFY(!fixture.model->installerPlans().isEmpty());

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
        QVERIFY(received &&
                received->installerPlans.value(received->apps.first().id()) == notesPackagePlan());
        QVERIFY(received->dependentsConfirmed);

        QTRY_VERIFY(window.content()->reportSheet() &&
                    window.content()->reportSheet()->isVisible());
        const QStringList texts = labelTexts(window.content()->reportSheet());
        QVERIFY2(texts.contains("Package notes removed through PackageKit"),
                 qPrintable(texts.join(" | ")));
        QTest::qWait(200);
        keepPicture(window.content()->reportSheet(), "report.png");
    }

    // Several applications: the confirmation names every installer's plan, the job carries
    // each, and the report stands each application's step and items under its name.
    void severalApplicationsEachShowTheirPlanAndTheirPartOfTheReport() {
        WindowFixture fixture;
        std::optional<RemovalJob> received;
        const BackgroundJobs jobs =
            packagedJobs([](const AppInfo&) { return true; },
                         [](const AppInfo& app) {
                             InstallerPlan plan;
                             plan.name = app.name.toLower();
                             plan.targets = {plan.name + QStringLiteral(";1;amd64;debian")};
                             return plan;
                         },
                         received);
        fixture.model->setBackgroundJobs(jobs);

        MainWindow window(fixture.model.get(), &fixture.icons);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        fixture.loadApps();
        QSignalSpy scanned(fixture.model.get(), &AppModel::scanFinished);
        fixture.model->setSelectedAppIDs({fixture.notesPath(), fixture.vanishingPath()});
        QVERIFY(scanned.wait(20000));
        QTRY_COMPARE(fixture.model->installerPlans().size(), 2);

        fixture.model->setConfirmingUninstall(true);
        Alert* alert = window.content()->detail()->confirmation();
        QVERIFY(alert);
        QVERIFY2(alert->informativeText().startsWith(
                     "Package notes is removed through PackageKit first. Package vanishing is "
                     "removed through PackageKit first."),
                 qPrintable(alert->informativeText()));

        fixture.model->uninstall();
        fixture.model->setConfirmingUninstall(false);
        QTRY_VERIFY(fixture.model->report());
        QVERIFY(received);
        QCOMPARE(received->installerPlans.size(), 2);
        QCOMPARE(received->installerPlans.value(fixture.vanishingPath()).name, "vanishing");

        QTRY_VERIFY(window.content()->reportSheet() &&
                    window.content()->reportSheet()->isVisible());
        const QStringList texts = labelTexts(window.content()->reportSheet());
        const QString joined = texts.join(" | ");
        // Each application's lines follow its own name, in selection order.
        const qsizetype notes = texts.indexOf("Notes");
        const qsizetype vanishing = texts.indexOf("Vanishing");
        QVERIFY2(notes >= 0 && vanishing > notes, qPrintable(joined));
        QCOMPARE(texts.indexOf("Package notes removed through PackageKit"), notes + 1);
        QVERIFY2(texts.indexOf("3 items removed") == notes + 2, qPrintable(joined));
        QCOMPARE(texts.indexOf("Package vanishing removed through PackageKit"), vanishing + 1);
        QCOMPARE(texts.indexOf("1 item removed"), vanishing + 2);
    }
};

QTEST_MAIN(InstallerStepViewTest)
#include "installer_step_view_test.moc"
