/*
 * Composes the texts shown about an application, a selection, a confirmation, a running removal
 * and its report. The functions keep no state: each builds its text from its arguments, with the
 * desktop's own terms where the wording depends on them. Where several conditions can hold at
 * once, the order of the checks decides which one the user reads, above all in `reportHeading` and
 * `removalProgressLine`.
 */
#include "model/view_texts.h"

#include "base/byte_count.h"
#include "model/app_selection.h"
#include "platform/desktop_terms.h"

#include <QStringList>

#include <algorithm>

namespace ViewTexts {

QString installedBy(const AppInfo& app) {
    // There is no `default`, so a compiler that warns about unhandled enumerators points here when
    // a kind is added. A value that matches no case would reach `Q_UNREACHABLE`, which is
    // undefined behaviour.
    switch (app.kind) {
    case AppKind::bundle:
        return app.bundleID.value_or(QStringLiteral("No bundle identifier"));
    case AppKind::package:
        return QStringLiteral("Package %1").arg(app.packageName.value_or(QString()));
    case AppKind::flatpak:
        // An installation of "user" gives "Flatpak, user installation"; without one only the
        // kind's title is left.
        return app.installation ? QStringLiteral("Flatpak, %1 installation").arg(*app.installation)
                                : title(app.kind);
    case AppKind::snap:
    case AppKind::appImage:
    case AppKind::desktopEntry:
        return title(app.kind);
    }
    Q_UNREACHABLE();
}

QString emptyStateHint(Layout layout) {
    if (layout == Layout::linux)
        return QStringLiteral("or drop its menu entry or AppImage here. Ornivex finds its "
                              "configuration, caches, data,\nautostart and menu entries and "
                              "services, and removes only what you confirm.");
    return QStringLiteral("or drop an .app here. Ornivex finds its support files, caches, "
                          "preferences,\ncontainers, launch items and receipts, and removes only "
                          "what you confirm.");
}

namespace {

// Brings its own spaces, so callers join parts with it directly.
const QString middleDot = QStringLiteral(" \u00B7 ");

// Only 1 takes the singular: "0 items", "1 item", "2 items".
QString itemCount(qsizetype count) {
    return QString::number(count) +
           (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
}

bool hasSystemItem(const QList<Leftover>& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const Leftover& item) { return item.isSystemLocation; });
}

} // namespace

// The parameter `itemCount` hides the helper of that name in here, so the number is written out
// directly.
QString selectionSummary(qsizetype selectedCount, qsizetype itemCount, qint64 selectedSize) {
    return QString::number(selectedCount) + QStringLiteral(" of ") + QString::number(itemCount) +
           QStringLiteral(" items selected") + middleDot + ByteCount::text(selectedSize);
}

// Joining only the parts that exist leaves no stray dot: an application with just a version gives
// "version 2.1", and one with neither part gives an empty line.
QString identityLine(const AppInfo& app) {
    QStringList parts;
    if (app.bundleID)
        parts.append(*app.bundleID);
    if (app.version)
        parts.append(QStringLiteral("version ") + *app.version);
    return parts.join(middleDot);
}

QString confirmationTitle(const QString& appName) {
    return QStringLiteral("Uninstall ") + appName + u'?';
}

QString removedAppConfirmationTitle(const QString& appName) {
    return QStringLiteral("Remove what ") + appName + QStringLiteral(" left behind?");
}

QString confirmationButton(bool deletePermanently) {
    return deletePermanently ? QStringLiteral("Delete Permanently")
                             : QStringLiteral("Move to Trash");
}

// Built in the order count and size, what happens to the items, then the notes that apply. Three
// items bound for the Trash while Acme Writer runs give "3 selected items (…) will be moved to the
// Trash. Acme Writer is running and will be quit first.", with the size in the brackets.
QString confirmationMessage(const QList<Leftover>& selectedItems, bool deletePermanently,
                            const QString& appName, bool isRunning) {
    const qsizetype count = selectedItems.size();
    QString message = QString::number(count) + QStringLiteral(" selected item");
    if (count != 1)
        message += u's';
    message += QStringLiteral(" (") + ByteCount::text(totalSize(selectedItems)) +
               QStringLiteral(") will be ");
    message += deletePermanently ? QStringLiteral("deleted permanently. This cannot be undone.")
                                 : QStringLiteral("moved to the Trash.");
    if (isRunning)
        message += u' ' + appName + QStringLiteral(" is running and will be quit first.");
    // Added as it stands, so any space before the note has to be part of the note. One item in a
    // system location is enough to bring it in.
    if (hasSystemItem(selectedItems))
        message += Platform::desktopTerms().administratorNote;
    return message;
}

// An installer that was skipped makes the report unclean even when no item failed. Without
// installer runs the second condition holds by itself, and the items alone decide.
bool isClean(const RemovalReport& report) {
    return report.failed().isEmpty() &&
           std::all_of(report.installers.begin(), report.installers.end(), [](const auto& run) {
               return run.step.outcome == InstallerOutcome::removed;
           });
}

// The second half appears only when something failed: 5 and 2 give "5 items removed, 2 could not
// be removed", 5 and 0 just "5 items removed".
QString appReportLine(qsizetype removed, qsizetype failed) {
    QString text = itemCount(removed) + QStringLiteral(" removed");
    if (failed > 0)
        text += QStringLiteral(", ") + QString::number(failed) +
                QStringLiteral(" could not be removed");
    return text;
}

// The first check that fits gives the heading, so a removal that was stopped and also has failed
// items reads as stopped. Plain success comes last, once each other outcome has been ruled out.
QString reportHeading(const QString& appName, const RemovalReport& report, bool removedApp,
                      qsizetype appCount) {
    const QString was = appCount > 1 ? QStringLiteral(" were") : QStringLiteral(" was");
    // An installer that did not remove its application stopped the removal there.
    if (const auto last = report.installer(); last && !last->allowsLeftovers())
        return appName + was + QStringLiteral(" not uninstalled");
    if (report.stopped)
        return QStringLiteral("Uninstall of ") + appName + QStringLiteral(" was stopped");
    // Has to be asked before `isClean`, which is false for a skipped installer and would blame
    // items although none failed. When items did fail as well, the heading about them is used
    // instead.
    const bool anySkipped =
        std::any_of(report.installers.begin(), report.installers.end(), [](const auto& run) {
            return run.step.outcome == InstallerOutcome::skipped;
        });
    if (anySkipped && report.failed().isEmpty())
        return appName + (appCount > 1
                              ? QStringLiteral(": some applications themselves were left alone")
                              : QStringLiteral(": the application itself was left alone"));
    if (!isClean(report))
        return appName + QStringLiteral(": some items could not be removed");
    // Without the application itself among what went, the heading counts instead: "Removed 1 item
    // of Acme Writer".
    if (removedApp)
        return appName + was + QStringLiteral(" uninstalled");
    return QStringLiteral("Removed ") + itemCount(report.removed().size()) +
           QStringLiteral(" of ") + appName;
}

QString reportSummary(const RemovalReport& report) {
    return QString::number(report.removed().size()) + QStringLiteral(" items removed") + middleDot +
           ByteCount::text(report.freedBytes);
}

QString forcedToQuit(const QString& appName) {
    return QStringLiteral("Forced ") + appName + QStringLiteral(" to quit");
}

// A requested stop outranks the administrator prompt, and both outrank the counts, so the line
// names what the user is waiting for.
QString removalProgressLine(const QString& appName, const RemovalProgress& progress,
                            bool isStopping) {
    if (isStopping)
        return QStringLiteral("Stopping after the current item\u2026");
    if (progress.isAwaitingAdministrator)
        return QStringLiteral("Waiting for administrator authorisation\u2026");
    // Until there is a count, the name stands alone, as "0 of 0 items" would say nothing. Later it
    // reads like "Uninstalling Acme Writer: 3 of 12 items", followed by the bytes done and the
    // bytes in all.
    if (progress.itemCount == 0)
        return QStringLiteral("Uninstalling ") + appName + QStringLiteral("\u2026");
    return QStringLiteral("Uninstalling ") + appName + QStringLiteral(": ") +
           QString::number(progress.itemsDone) + QStringLiteral(" of ") +
           QString::number(progress.itemCount) + QStringLiteral(" items") + middleDot +
           ByteCount::text(progress.bytesDone) + QStringLiteral(" of ") +
           ByteCount::text(progress.byteCount);
}

} // namespace ViewTexts
