#include "removal/administrator_script.h"

#include "base/text.h"

#include <QLocale>
#include <QSet>

namespace AdministratorScript {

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

QString shellQuote(const QString& text) {
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

QString appleScript(const QString& shellScript) {
    // Backslashes first, so that those added before quotes stay single.
    QString escaped = shellScript;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'"', QStringLiteral("\\\""));
    return QStringLiteral("do shell script \"") + escaped +
           QStringLiteral("\" with administrator privileges");
}

QString removalStamp(const QDateTime& now) {
    return QLocale::c().toString(now, u"yyyy-MM-dd HH.mm.ss");
}

// "; " and a final "true": one failing command does not stop the others, and what did not
// happen shows afterwards as an item that is still there.
QString adminCommand(const FilePath& home, const QList<FilePath>& urls, RemovalMode mode,
                     const QString& stamp, const SystemTools& tools) {
    const FilePath trash = home.appending(QStringLiteral(".Trash"));
    QStringList commands;
    QSet<QString> usedNames;
    for (const FilePath& url : urls) {
        const QString quoted = shellQuote(url.path());
        if (url.path().contains(u"/Library/LaunchDaemons/"))
            commands.append(tools.launchctl + QStringLiteral(" bootout system ") + quoted +
                            QStringLiteral(" 2>/dev/null"));
        if (mode == RemovalMode::permanent) {
            commands.append(tools.rm + QStringLiteral(" -rf -- ") + quoted);
            continue;
        }
        const QString name = trashName(url.lastComponent(), stamp, usedNames);
        commands.append(tools.mv + QStringLiteral(" -n -- ") + quoted + u' ' +
                        shellQuote(trash.appending(name).path()));
    }
    commands.append(QStringLiteral("true"));
    return commands.join(QStringLiteral("; "));
}

} // namespace AdministratorScript
