#include "platform/administrator_prompt.h"
#include "platform/path_trust.h"
#include "platform/process_runner.h"
#include "removal/administrator_removal_protocol.h"
#include "removal/administrator_script.h"
#include "removal/administrator_stage.h"

#include <QFile>

namespace {

QStringList helperCommand(const AdministratorStage& stage,
                          const QList<AdministratorStage::Item>& items) {
    AdministratorRemovalProtocol::Request request;
    request.mode = stage.mode;
    request.layout = stage.layout;
    request.home = stage.home.path();
    request.root = stage.root.path();
    request.stamp = stage.now;
    request.trash = QFile::decodeName(stage.trash.homeTrash);
    for (const AdministratorStage::Item& item : items)
        request.items.append({item.onDisk.path(), item.identity});
    return QStringList{stage.tools.administratorHelper} +
           AdministratorRemovalProtocol::arguments(request);
}

// pkexec runs whatever is at the helper's path once the prompt is answered, with root's
// rights: a file that anyone but root could replace meanwhile would be theirs to choose. A
// sticky folder of root's such as /tmp lets no one else replace root's own entries in it.
std::optional<QString> untrustedHelper(const QString& helper) {
    const std::optional<QString> problem = Platform::replaceableByOthers(
        QFile::encodeName(helper), {.owner = 0, .acceptsStickyRootFolders = true});
    if (!problem)
        return std::nullopt;
    return QStringLiteral("the administrator helper cannot be trusted: %1").arg(*problem);
}

} // namespace

// The helper judges every item again as root and removes it with the same walk, Trash and
// deletion as the user's own attempt, and only while it is still the file it was.
AdministratorStage::Outcome AdministratorStage::run(const QList<Item>& items) const {
    Outcome outcome;
    outcome.hasRun = true;
    if (const std::optional<QString> problem = untrustedHelper(tools.administratorHelper)) {
        outcome.error = problem;
        return outcome;
    }
    const Platform::ProcessResult result = Platform::run(tools.pkexec, helperCommand(*this, items));
    outcome.error = errorOf(Platform::promptOutcomeOfPkexec(result), result);
    if (!outcome.error) {
        AdministratorRemovalProtocol::Answer answer =
            AdministratorRemovalProtocol::parseAnswer(result.output, items.size());
        outcome.removed = std::move(answer.removed);
        outcome.trashPaths = std::move(answer.trashPaths);
        outcome.reasons = std::move(answer.reasons);
    }
    return outcome;
}

QString AdministratorStage::commandLine(const QList<Item>& items) const {
    QStringList quoted{AdministratorScript::shellQuote(tools.pkexec)};
    for (const QString& argument : helperCommand(*this, items))
        quoted.append(AdministratorScript::shellQuote(argument));
    return quoted.join(u' ');
}
