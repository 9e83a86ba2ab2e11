#include "cli/commands.h"
#include "cli/named_items.h"
#include "cli/text_field.h"
#include "removal/remover.h"

#include <QJsonArray>
#include <QJsonObject>

CommandResult runCommand(const CliContext& context, const CheckRequest& request) {
    // Each path goes through the vetting `remove` would run on it, judged exactly as written:
    // a relative one is refused, as it would be in a removal.
    const QList<Leftover> items = namedItems(request.paths);
    QList<RemovalPreview> previews = Remover(context.places).preview(items);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (const std::optional<QString> refusal = protectedBundleRefusal(items[i])) {
            Verdict refused;
            refused.kind = Verdict::Kind::refusedByGuard;
            refused.reason = *refusal;
            previews[i] = RemovalPreview::of(refused, true);
        }
    }
    bool anyFailure = false;
    QJsonArray verdicts;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString& path = request.paths[i];
        const RemovalPreview& preview = previews[i];
        anyFailure = anyFailure || preview.isFailure();
        const QJsonValue reason = preview.reason.isEmpty() ? QJsonValue() : preview.reason;
        if (context.json)
            verdicts.append(QJsonObject{{"path", path},
                                        {"verdict", title(preview.kind)},
                                        {"reason", reason},
                                        // Read by callers of the guard's verdict alone.
                                        {"refusal", preview.kind == RemovalPreview::Kind::refused
                                                        ? reason
                                                        : QJsonValue()}});
        else
            context.out << escapedField(preview.text()) << '\t' << escapedField(path) << '\n';
    }
    if (context.json)
        context.printJson(verdicts);
    return outcomeOf(anyFailure);
}
