/*
 * Writes the Linux demo tree into a temporary folder and derives places and command-line options
 * from its root. When either step fails, the reason is kept and the root stays empty, so failure()
 * has to be checked first.
 */
#include "support/linux_demo_desktop.h"

#include "demo_tree.h"
#include "linux_catalogue.h"

LinuxDemoDesktop::LinuxDemoDesktop() {
    if (!m_folder.isValid()) {
        m_failure = m_folder.errorString();
        return;
    }
    const DemoTree::Result result =
        DemoTree::write(m_folder.filePath(QStringLiteral("tree")), 1, Layout::linux);
    if (result.outcome != DemoTree::Outcome::written) {
        m_failure = QStringLiteral("the demo tree was not written: %1").arg(result.message);
        return;
    }
    m_root = result.root;
    m_appCount = result.summary.apps;
}

Places LinuxDemoDesktop::places() const {
    return Places::at(FilePath(m_root).appending(LinuxCatalogue::homeFolder()), FilePath(m_root),
                      Layout::linux);
}

QStringList LinuxDemoDesktop::cliOptions() const {
    // Home is passed as a full path below the same root.
    return {QStringLiteral("--layout"), QStringLiteral("linux"), QStringLiteral("--root"), m_root,
            QStringLiteral("--home"),   places().home.path()};
}
