/*
 * Turns a name and a tool's path into a plan, and later runs the tool and turns its exit status
 * into a step. run() does not look at skipReason or problem, so a caller has to check both before
 * it starts the tool.
 */
#include "removal/tool_installer.h"

#include "platform/process_runner.h"

#include <QFileInfo>

namespace ToolInstaller {

InstallerPlan plan(AppKind kind, const QString& name, const QString& tool,
                   const InstallerContext& context) {
    InstallerPlan plan{kind, name, {name}, {}, {}, {}, {}, {}};
    // The tree is tested first, so at most one of skipReason and problem is set, and a prepared
    // tree gets no complaint about a tool.
    if (context.places.root.path() != u"/")
        plan.skipReason =
            QStringLiteral("This is a prepared tree, whose applications are not this system's");
    else if (!QFileInfo(tool).isExecutable())
        plan.problem = QStringLiteral("%1 is not installed on this system, so %2 cannot be "
                                      "removed through it")
                           .arg(QFileInfo(tool).fileName(), name);
    return plan;
}

InstallerStep run(const InstallerPlan& plan, const QString& tool, const QStringList& arguments,
                  const QStringList& environment) {
    const Platform::ProcessResult result = Platform::run(tool, arguments, environment);
    if (result.status == 0)
        return {plan.kind, plan.name, InstallerOutcome::removed, {}};
    // Trimmed before the last line is taken as the reason: "a\nb\n" gives "b", where the untrimmed
    // text would end in an empty section.
    const QString output = result.output.trimmed();
    return {plan.kind, plan.name, InstallerOutcome::failed,
            output.isEmpty() ? QStringLiteral("%1 failed with status %2")
                                   .arg(QFileInfo(tool).fileName())
                                   .arg(result.status)
                             : output.section(u'\n', -1)};
}

} // namespace ToolInstaller
