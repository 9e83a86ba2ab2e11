/*
 * Runs one tool and blocks the calling thread until it has ended, with no time limit, then packs
 * status, output and whether it started into a single result.
 */
#include "platform/process_runner.h"

#include "platform/system_calls.h"

#include <QFileInfo>
#include <QProcess>

namespace Platform {

ProcessResult run(const QString& tool, const QStringList& arguments,
                  const QStringList& environment) {
    // QProcess would look a bare name up in PATH.
    if (!tool.startsWith(u'/'))
        return {-1, QStringLiteral("The tool path is not absolute: %1").arg(tool), false};
    QProcess process;
    process.setProgram(tool);
    process.setArguments(arguments);
    // `setEnvironment` replaces the whole environment, so our own entries are passed along with
    // the additions.
    if (!environment.isEmpty())
        process.setEnvironment(QProcess::systemEnvironment() + environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The tool reads our own standard input; on a pipe that nobody writes to or closes, a tool
    // asking for input would wait forever.
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start();
    if (!process.waitForStarted(-1)) {
        if (!QFileInfo::exists(tool))
            return {-1, QFileInfo(tool).fileName() + QStringLiteral(" is not installed"), false};
        return {-1, process.errorString(), false};
    }
    process.waitForFinished(-1);
    // Output that is not exactly UTF-8 comes back empty rather than garbled.
    const QString output = SystemCalls::decodedExactly(process.readAll()).value_or(QString());
    // A crash is never reported as status 0: a zero exit code becomes -1, while `started` stays
    // true.
    if (process.exitStatus() == QProcess::CrashExit)
        return {process.exitCode() != 0 ? process.exitCode() : -1, output, true};
    return {process.exitCode(), output, true};
}

} // namespace Platform
