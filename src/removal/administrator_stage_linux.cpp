/*
 * Runs the batch through pkexec and the administrator helper, or shows that command as text. Both
 * run and commandLine take the arguments from helperCommand, so what a person reads is built like
 * what is run. run checks the helper before any prompt, then the prompt's outcome, and only then
 * reads the answers.
 */
#include "platform/administrator_prompt.h"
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

} // namespace

// The helper judges every item again as root and removes it with the same walk, Trash and
// deletion as the user's own attempt, and only while it is still the file it was.
AdministratorStage::Outcome AdministratorStage::run(const QList<Item>& items) const {
    Outcome outcome;
    // Set before the helper check, because whyNotRemoved says nothing for a stage that has not run
    // and the problem would go unreported.
    outcome.hasRun = true;
    if (const std::optional<QString> problem = Platform::untrustedHelper(tools.administratorHelper)) {
        outcome.error = problem;
        return outcome;
    }
    const Platform::ProcessResult result = Platform::run(tools.pkexec, helperCommand(*this, items));
    outcome.error = errorOf(Platform::promptOutcomeOfPkexec(result), result);
    // After an error the output is not read as answers, and the three collections stay empty.
    // Otherwise the indexes in it refer to the order of items.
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
    // Each argument is quoted by itself, so a path with a space remains one word when the line is
    // pasted into a shell.
    QStringList quoted{AdministratorScript::shellQuote(tools.pkexec)};
    for (const QString& argument : helperCommand(*this, items))
        quoted.append(AdministratorScript::shellQuote(argument));
    return quoted.join(u' ');
}
