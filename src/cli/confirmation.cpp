/*
 * Decides whether a command may go on before it changes anything. --yes passes without a question;
 * otherwise a missing terminal is a usage error, so that a script never waits for an answer. The
 * question goes to standard error, which keeps standard output for results.
 */
#include "cli/confirmation.h"

#include "platform/terminal.h"

#include <QTextStream>

#include <cstdio>

namespace {

bool answeredYes(const QString& question) {
    QTextStream err(stderr);
    err << question << " [y/N] ";
    err.flush();
    QTextStream in(stdin);
    // An empty line or the end of input counts as no.
    const QString answer = in.readLine().trimmed().toLower();
    return answer == u"y" || answer == u"yes";
}

} // namespace

std::optional<CliError> askFirst(bool confirmed, const Confirmation& confirmation) {
    if (confirmed)
        return std::nullopt;
    if (!Platform::standardInputIsTerminal())
        return CliError::usage(confirmation.withoutTerminal);
    if (!answeredYes(confirmation.question))
        return confirmation.declined;
    return std::nullopt;
}

CliError removalDeclined() {
    return CliError::declined(
        QStringLiteral("nothing was removed, as the question was not answered yes"));
}

CliError putBackDeclined() {
    return CliError::declined(
        QStringLiteral("nothing was put back, as the question was not answered yes"));
}
