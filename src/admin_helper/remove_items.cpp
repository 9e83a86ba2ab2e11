#include "remove_items.h"

#include "removal/item_removal.h"
#include "removal/item_vetting.h"
#include "removal/safety_guard.h"

#include <QFile>

namespace {

QString outcomeLine(qsizetype index, const AdministratorRemovalProtocol::Item& item,
                    const InvokingUserScope& scope, const ItemVetting& vetting,
                    const ItemRemoval& removal) {
    if (const std::optional<QString> refusal = scope.refusal(item.path))
        return AdministratorRemovalProtocol::failedLine(index, *refusal);
    Leftover leftover;
    leftover.url = FilePath(item.path);
    leftover.identity = item.identity;
    // The request names paths alone; a bundle among them is the application's own, which the
    // remover hands over at the place its folder resolves to.
    leftover.isApplicationBundle = SafetyGuard::isApplicationBundle(leftover.url);
    const Verdict verdict = vetting.verdict(leftover);
    if (verdict.kind == Verdict::Kind::gone)
        return AdministratorRemovalProtocol::removedLine(index);
    if (!verdict.mayProceed())
        return AdministratorRemovalProtocol::failedLine(index, verdict.reason);
    QByteArray trashedAs;
    if (const std::optional<RemovalError> error =
            removal.remove(verdict.encoded, verdict.identity, &trashedAs))
        return AdministratorRemovalProtocol::failedLine(index, error->reason);
    return AdministratorRemovalProtocol::removedLine(index, QFile::decodeName(trashedAs));
}

} // namespace

QString removeItems(const AdministratorRemovalProtocol::Request& request,
                    const InvokingUserScope& scope, const Platform::UserIds& user) {
    // Standardised here, once, as every front end does with the places it is given.
    const ItemVetting vetting(SafetyGuard(
        Places::ofRequest(FilePath(request.home), FilePath(request.root), request.layout)));
    const ItemRemoval removal{
        request.mode, {request.trash.toUtf8(), user.user, user.group}, request.stamp};
    QString lines;
    for (qsizetype index = 0; index < request.items.size(); ++index)
        lines += outcomeLine(index, request.items[index], scope, vetting, removal);
    return lines;
}
