#include "platform/administrator.h"
#include "platform/process_runner.h"
#include "removal/admin_batch.h"
#include "removal/admin_helper_protocol.h"
#include "removal/administrator_stage.h"

#include <QFile>

namespace {

QStringList helperCommand(const AdministratorStage& stage,
                          const QList<AdministratorStage::Item>& items) {
    AdminHelperProtocol::Request request;
    request.mode = stage.mode;
    request.home = stage.home.path();
    request.root = stage.root.path();
    request.stamp = stage.now;
    request.trash = QFile::decodeName(stage.trash.homeTrash);
    for (const AdministratorStage::Item& item : items)
        request.items.append({item.onDisk.path(), item.identity});
    return QStringList{stage.tools.adminHelper} + AdminHelperProtocol::arguments(request);
}

} // namespace

// The helper judges every item again as root and removes it with the same walk, Trash and
// deletion as the user's own attempt, and only while it is still the file it was.
AdministratorStage::Outcome AdministratorStage::run(const QList<Item>& items) const {
    Outcome outcome;
    outcome.hasRun = true;
    if (const std::optional<QString> problem = Platform::untrustedHelper(tools.adminHelper)) {
        outcome.error = problem;
        return outcome;
    }
    const Platform::ProcessResult result = Platform::run(tools.pkexec, helperCommand(*this, items));
    outcome.error = errorOf(Platform::outcomeOfPkexec(result), result);
    if (!outcome.error) {
        AdminHelperProtocol::Answer answer =
            AdminHelperProtocol::parseAnswer(result.output, items.size());
        outcome.removed = std::move(answer.removed);
        outcome.trashPaths = std::move(answer.trashPaths);
        outcome.reasons = std::move(answer.reasons);
    }
    return outcome;
}

QString AdministratorStage::commandLine(const QList<Item>& items) const {
    QStringList quoted{AdminBatch::shellQuote(tools.pkexec)};
    for (const QString& argument : helperCommand(*this, items))
        quoted.append(AdminBatch::shellQuote(argument));
    return quoted.join(u' ');
}
