/*
 * Prints what an administrator would run for a removal; nothing here runs it. The paths are made
 * absolute and one time is fixed first, then the form picks the builder: the remover for the
 * helper's command line, AdministratorScript for the shell script, which AppleScript wraps once
 * more.
 */
#include "cli/commands.h"
#include "removal/administrator_script.h"
#include "removal/remover.h"

#include <QJsonObject>

namespace {

// The text as it is, or {"kind", "command"} in JSON, "kind" being pkexec, shell or
// applescript.
Outcome printCommand(const CliContext& context, QStringView kind, const QString& command) {
    if (context.json)
        context.printJson(QJsonObject{{"kind", kind.toString()}, {"command", command}});
    else
        context.out << command << '\n';
    return Outcome::done;
}

} // namespace

CommandResult runCommand(const CliContext& context, const AdminScriptRequest& request) {
    QList<FilePath> urls;
    for (const QString& path : request.paths)
        urls.append(absolutePath(path));
    // One time serves every form: --stamp makes the output repeatable, and without it the clock is
    // read here once.
    const QDateTime now = request.stamp.value_or(QDateTime::currentDateTime());
    using Form = AdminScriptRequest::Form;
    if (request.form == Form::helperCommandLine) {
        // The remover gets a clock that stands still at that time.
        const Remover remover(context.places, {}, [now] { return now; });
        return printCommand(context, u"pkexec",
                            remover.administratorCommandLine(urls, request.mode));
    }
    const QString script = AdministratorScript::adminCommand(
        context.places.home, urls, request.mode, AdministratorScript::removalStamp(now));
    return request.form == Form::appleScript
               ? printCommand(context, u"applescript", AdministratorScript::appleScript(script))
               : printCommand(context, u"shell", script);
}
