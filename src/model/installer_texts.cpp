/*
 * Builds the sentences for an installer plan before the removal and for the step's outcome after
 * it. Both start from the same capitalised subject, so an application is named alike in the
 * question and in the report.
 */
#include "model/installer_texts.h"

namespace InstallerTexts {

namespace {

QString kindWord(AppKind kind) {
    switch (kind) {
    case AppKind::package:
        return QStringLiteral("package");
    case AppKind::flatpak:
        return QStringLiteral("Flatpak");
    case AppKind::snap:
        return QStringLiteral("snap");
    case AppKind::appImage:
        return QStringLiteral("AppImage");
    case AppKind::bundle:
        return QStringLiteral("application");
    case AppKind::desktopEntry:
        return QStringLiteral("desktop entry");
    }
    return {};
}

// Kinds without a case of their own, such as AppImages and bundles, share the default's word.
QString remover(AppKind kind) {
    switch (kind) {
    case AppKind::package:
        return QStringLiteral("PackageKit");
    case AppKind::flatpak:
        return QStringLiteral("flatpak");
    case AppKind::snap:
        return QStringLiteral("snap");
    default:
        return QStringLiteral("Ornivex");
    }
}

// Works on its own copy; the check is needed because an empty string has no first character to
// write to.
QString capitalised(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

QString subject(AppKind kind, const QString& name) {
    return kindWord(kind) + u' ' + name;
}

// A skip reason is tested first, so a plan that also has a problem still yields no text.
QString confirmation(const InstallerPlan& plan) {
    const QString what = capitalised(subject(plan.kind, plan.name));
    if (plan.skipReason)
        return {};
    if (plan.problem)
        return QStringLiteral("%1 cannot be removed (%2), so nothing will be removed.")
            .arg(what, *plan.problem);
    QString text = QStringLiteral("%1 is removed through %2 first.").arg(what, remover(plan.kind));
    const qsizetype count = plan.dependents.size();
    // One dependent gives "1 package that depends on it", two give "2 packages that depend on it".
    // The joined names go in last, because a later arg call would also replace a place marker
    // inside text already inserted.
    if (count > 0)
        text += QStringLiteral(" This also removes %1 %2 that depend%3 on it: %4.")
                    .arg(count)
                    .arg(count == 1 ? QStringLiteral("package") : QStringLiteral("packages"))
                    .arg(count == 1 ? QStringLiteral("s") : QString())
                    .arg(plan.dependents.join(QStringLiteral(", ")));
    return text;
}

// Plans without text are left out before joining, so they leave no stray spaces, and the result is
// empty when none has text.
QString confirmation(const QList<InstallerPlan>& plans) {
    QStringList sentences;
    for (const InstallerPlan& plan : plans) {
        if (const QString text = confirmation(plan); !text.isEmpty())
            sentences.append(text);
    }
    return sentences.join(u' ');
}

// The reason is worded for a skipped, failed or refused step; a removed one names the remover
// instead.
QString reportLine(const InstallerStep& step) {
    const QString what = capitalised(subject(step.kind, step.name));
    switch (step.outcome) {
    case InstallerOutcome::removed:
        return QStringLiteral("%1 removed through %2").arg(what, remover(step.kind));
    case InstallerOutcome::skipped:
        return QStringLiteral("%1 left alone: %2").arg(what, step.reason);
    case InstallerOutcome::failed:
    case InstallerOutcome::refused:
        return QStringLiteral("%1 not removed: %2").arg(what, step.reason);
    }
    return {};
}

} // namespace InstallerTexts
