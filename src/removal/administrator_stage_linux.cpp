#include "platform/administrator.h"
#include "platform/process_runner.h"
#include "removal/admin_batch.h"
#include "removal/admin_helper_protocol.h"
#include "removal/administrator_stage.h"

#include <QFile>

namespace {

QStringList helperCommand(const AdministratorStage& stage, const QList<FilePath>& items) {
    AdminHelperProtocol::Request request;
    request.mode = stage.mode;
    request.home = stage.home.path();
    request.root = stage.root.path();
    request.stamp = stage.now;
    request.trash = QFile::decodeName(stage.trash.homeTrash);
    for (const FilePath& item : items)
        request.paths.append(item.path());
    return QStringList{stage.tools.adminHelper} + AdminHelperProtocol::arguments(request);
}

} // namespace

// The helper judges every path again as root and removes it with the same walk, Trash and
// deletion as the user's own attempt, so nothing is ever resolved by path with those rights.
AdministratorStage::Outcome AdministratorStage::run(const QList<FilePath>& items) const {
    const Platform::ProcessResult result = Platform::run(tools.pkexec, helperCommand(*this, items));
    Outcome outcome;
    outcome.error = errorOf(Platform::outcomeOfPkexec(result));
    if (!outcome.error) {
        AdminHelperProtocol::Answer answer = AdminHelperProtocol::parseAnswer(result.output);
        outcome.removed = std::move(answer.removed);
        outcome.reasons = std::move(answer.reasons);
        outcome.trashPaths = std::move(answer.trashPaths);
        outcome.identities = std::move(answer.identities);
    }
    return outcome;
}

QString AdministratorStage::commandLine(const QList<FilePath>& items) const {
    QStringList quoted{AdminBatch::shellQuote(tools.pkexec)};
    for (const QString& argument : helperCommand(*this, items))
        quoted.append(AdminBatch::shellQuote(argument));
    return quoted.join(u' ');
}
