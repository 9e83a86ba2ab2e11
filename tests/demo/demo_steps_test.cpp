/*
 * Connects the demo steps to a real AppModel on a demo tree and checks that only the first load
 * selects the application and sizes the window. The request travels through environment variables,
 * so initTestCase sets them before the model and the steps are created. The test then follows the
 * model's signals through two loads, with a user's changes in between.
 */
#include "demo/demo_presentation.h"
#include "demo_tree.h"
#include "model/app_model.h"
#include "places/places.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

// Returns the first application with exactly this name, or nothing, so that a missing one is not
// mistaken for an empty id.
std::optional<QString> idOf(const AppModel& model, const QString& name) {
    const auto& apps = model.apps();
    const auto app = std::find_if(apps.begin(), apps.end(),
                                  [&](const AppInfo& app) { return app.name == name; });
    if (app == apps.end())
        return std::nullopt;
    return app->id();
}

} // namespace

// The demo steps as the window's model drives them, on the demo tree.
class DemoStepsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Before anything reads the environment, which the process reads once.
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        const QString tree = m_folder.filePath("tree");
        QCOMPARE(DemoTree::write(tree, 1).outcome, DemoTree::Outcome::written);
        qputenv("ORNIVEX_DEMO_ROOT", tree.toLocal8Bit());
        qputenv("ORNIVEX_DEMO_SELECT", "Acme Writer");
        qputenv("ORNIVEX_DEMO_WINDOW", "900x600");
        qunsetenv("ORNIVEX_SNAPSHOT");
    }

    void onlyTheFirstLoadSelectsAndSizes() {
        QWidget window;
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The settings go to a file in the temporary folder, which keeps the user's own out of the
        // test.
        AppModel model(
            Places::ofProcess(), true, {},
            std::make_unique<QSettings>(m_folder.filePath("settings.ini"), QSettings::IniFormat),
            nullptr, nullptr);
        connectDemoSteps(model);
        // The spy must exist before loadApps(), or an early signal would be missed.
        QSignalSpy scans(&model, &AppModel::scanFinished);
        model.loadApps();
        // A finished scan comes after the load and the selection, so everything checked below is
        // in place by then.
        QTRY_COMPARE_WITH_TIMEOUT(scans.count(), 1, 20'000);
        QCOMPARE(model.selectedAppID(), idOf(model, "Acme Writer"));
        QVERIFY(!model.items().isEmpty());
        QCOMPARE(window.size(), QSize(900, 600));

        // What the user does next survives a reload, as after an uninstall.
        window.resize(1000, 700);
        const auto beacon = idOf(model, "Beacon");
        QVERIFY(beacon);
        model.setSelectedAppID(beacon);
        QSignalSpy loads(&model, &AppModel::appsLoaded);
        model.loadApps();
        // The load is the moment at which the first round selected and resized, so waiting for it
        // is enough here.
        QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 1, 20'000);
        QCOMPARE(model.selectedAppID(), beacon);
        QCOMPARE(window.size(), QSize(1000, 700));
    }

private:
    QTemporaryDir m_folder;
};

QTEST_MAIN(DemoStepsTest)
#include "demo_steps_test.moc"
