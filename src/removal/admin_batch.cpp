#include "base/text.h"
#include "platform/administrator.h"
#include "removal/remover.h"

#include <QDateTime>
#include <QLocale>
#include <QSet>

namespace {

// The Home folder's .Trash name for `name`: unique, ignoring letter case, within one batch.
QString trashName(const QString& name, const QString& stamp, QSet<QString>& used) {
    QString candidate = name + u' ' + stamp;
    for (int number = 2; used.contains(Text::lowercased(candidate)); ++number)
        candidate = name + u' ' + stamp + u' ' + QString::number(number);
    used.insert(Text::lowercased(candidate));
    return candidate;
}

} // namespace

QString Remover::shellQuote(const QString& text) {
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

QString Remover::appleScript(const QString& shellScript) {
    // Backslashes first, so that those added before quotes stay single.
    QString escaped = shellScript;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'"', QStringLiteral("\\\""));
    return QStringLiteral("do shell script \"") + escaped +
           QStringLiteral("\" with administrator privileges");
}

QString Remover::removalStamp() {
    return QLocale::c().toString(QDateTime::currentDateTime(), u"yyyy-MM-dd HH.mm.ss");
}

// "; " and a final "true": one failing command does not stop the others, and what did not
// happen shows afterwards as an item that is still there.
QString Remover::adminCommand(const QList<FileUrl>& urls, Mode mode, const QString& stamp) const {
    const FileUrl trash = m_home.appending(QStringLiteral(".Trash"));
    QStringList commands;
    QSet<QString> usedNames;
    for (const FileUrl& url : urls) {
        const QString quoted = shellQuote(url.path());
        if (url.path().contains(u"/Library/LaunchDaemons/"))
            commands.append(QStringLiteral("/bin/launchctl bootout system ") + quoted +
                            QStringLiteral(" 2>/dev/null"));
        if (mode == Mode::permanent) {
            commands.append(QStringLiteral("/bin/rm -rf -- ") + quoted);
            continue;
        }
        const QString name = trashName(url.lastComponent(), stamp, usedNames);
        commands.append(QStringLiteral("/bin/mv -n -- ") + quoted + u' ' +
                        shellQuote(trash.appending(name).path()));
    }
    commands.append(QStringLiteral("true"));
    return commands.join(QStringLiteral("; "));
}

std::optional<QString> Remover::removeAdministratively(const QList<FileUrl>& urls,
                                                       Mode mode) const {
    // Standardised, so that a doubled separator cannot hide a launch daemon from its unload.
    QList<FileUrl> standardised;
    for (const FileUrl& url : urls)
        standardised.append(url.standardised());
    const QString script = adminCommand(standardised, mode, removalStamp());
    switch (Platform::runAsAdministrator(script, appleScript(script), m_tools)) {
    case Platform::AdministratorOutcome::succeeded:
        return std::nullopt;
    case Platform::AdministratorOutcome::cancelled:
        return QStringLiteral("Administrator authorisation was cancelled");
    case Platform::AdministratorOutcome::failed:
        break;
    }
    return QStringLiteral("Administrator removal failed");
}
