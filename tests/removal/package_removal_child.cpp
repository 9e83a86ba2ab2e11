// Removes the test viewer package through PackageKit from a process of its own, so that a
// test can run it as a user whom polkit does not authorise.
#include "removal/installer.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    AppInfo app;
    app.url = FilePath(QStringLiteral("/usr/share/applications/ornivex-test-viewer.desktop"));
    app.name = QStringLiteral("Ornivex Test Viewer");
    app.kind = AppKind::package;
    app.desktopFile = app.url;
    const InstallerContext context{
        Places::at(FilePath(QStringLiteral("/nonexistent")), FilePath(QStringLiteral("/"))), {}};
    const std::optional<InstallerPlan> plan = Installers::planFor(app, context);
    if (!plan)
        return 2;
    const InstallerStep step = Installers::run(*plan, /*dependentsConfirmed=*/true, context);
    QTextStream(stdout) << rawValue(step.outcome) << '\t' << step.reason << '\n';
    return 0;
}
