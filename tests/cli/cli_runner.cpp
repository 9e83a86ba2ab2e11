/*
 * Starts ornivex-cli as a child process, directly or through script(1), and collects its exit
 * status and both output streams. The two entry points differ in how they prepare the process;
 * both hand it to finish(), which supplies the input, waits and builds the CliRun. A program that
 * cannot be started aborts the whole test run.
 */
#include "cli_runner.h"

#include <QProcess>

#include <sys/resource.h>
#include <unistd.h>

namespace {

CliRun finish(QProcess& process, const QByteArray& input) {
    if (!process.waitForStarted())
        qFatal("cannot start %s", qPrintable(process.program()));
    process.write(input);
    // The child sees the end of its input after these bytes; a command waiting for more would
    // otherwise sit there until the time limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(60'000))
        process.kill();
    // A process ended by a signal has no exit code of its own and is reported as -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QString shellQuoted(const QString& text) {
    // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped quote
    // added and the quoting reopened: it's becomes 'it'\''s'.
    return u'\'' + QString(text).replace(u"'"_qs, u"'\\''"_qs) + u'\'';
}

} // namespace

CliRun runCli(const QStringList& arguments, const QProcessEnvironment& environment,
              const QString& workingFolder, const QByteArray& input, int descriptorLimit) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    if (descriptorLimit > 0) {
        // Runs in the child between fork and exec, where only async-signal-safe calls belong.
        process.setChildProcessModifier([descriptorLimit] {
            // Sets the soft and the hard limit alike, so the program cannot raise its own limit
            // again.
            const rlimit limit{rlim_t(descriptorLimit), rlim_t(descriptorLimit)};
            // If the limit cannot be set, the child ends with 126 instead of running without it.
            // _exit leaves out the exit handlers inherited from the parent.
            if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
                ::_exit(126);
        });
    }
    process.start(QStringLiteral(ORNIVEX_CLI_PATH), arguments);
    return finish(process, input);
}

CliRun runCliOnTerminal(const QStringList& arguments, const QProcessEnvironment& environment,
                        const QByteArray& typed) {
    // script takes the command as one string for a shell, so the program and each argument are
    // quoted to arrive as the words they were.
    QString command = shellQuoted(QStringLiteral(ORNIVEX_CLI_PATH));
    for (const QString& argument : arguments)
        command += u' ' + shellQuoted(argument);
    // script(1) gives the command a pseudo-terminal and passes it what arrives on its input.
    QProcess process;
    process.setProcessEnvironment(environment);
    // The options mean quiet, return the command's own exit status, and run the given command; the
    // recording goes to /dev/null.
    process.start(QStringLiteral("script"),
                  {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
    return finish(process, typed);
}
