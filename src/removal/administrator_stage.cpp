/*
 * Puts the administrator stage's result into words, first for the whole batch and then for one
 * item. errorOf supplies the batch error that whyNotRemoved prefers over the item's own reason,
 * and causeOf joins that answer to the cause known before.
 */
#include "removal/administrator_stage.h"

std::optional<QString> AdministratorStage::errorOf(Platform::PromptOutcome outcome,
                                                   const Platform::ProcessResult& result) {
    switch (outcome) {
    case Platform::PromptOutcome::succeeded:
        return std::nullopt;
    case Platform::PromptOutcome::cancelled:
        return QStringLiteral("administrator authorisation was cancelled");
    case Platform::PromptOutcome::unavailable:
        return QStringLiteral("no administrator prompt is available: ") + result.output;
    case Platform::PromptOutcome::failed:
        break;
    }
    // The first line is the one that names the trouble; pkexec adds lines of its own.
    const QString firstLine = result.output.trimmed().section(u'\n', 0, 0).trimmed();
    // Empty output with status 3 gives "administrator removal failed (exit status 3)"; otherwise
    // the first line of output follows a colon.
    return QStringLiteral("administrator removal failed") +
           (firstLine.isEmpty() ? QStringLiteral(" (exit status %1)").arg(result.status)
                                : QStringLiteral(": ") + firstLine);
}

std::optional<QString> AdministratorStage::Outcome::whyNotRemoved(qsizetype index) const {
    if (!hasRun)
        return std::nullopt;
    // A batch error explains every item alike, so it comes before reasons given for single ones.
    if (error)
        return error;
    if (const auto reason = reasons.constFind(index); reason != reasons.cend())
        return QStringLiteral("the administrator helper could not remove it: ") + *reason;
    // Reached when the stage ran without error but recorded no reason for this index.
    return QStringLiteral("the administrator stage did not remove it");
}

QString AdministratorStage::causeOf(const QString& ownCause,
                                    const std::optional<QString>& whyNotRemoved) {
    const QString own = ownCause.isEmpty() ? QStringLiteral("Could not be removed") : ownCause;
    return whyNotRemoved ? own + QStringLiteral("; ") + *whyNotRemoved : own;
}
