#include "platform/process_runner.h"

#include <QProcess>
#include <QStringDecoder>

namespace Platform {

namespace {

QString strictUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return {};
    return text;
}

} // namespace

ProcessResult run(const QString& tool, const QStringList& arguments) {
    // QProcess would look a bare name up in PATH.
    if (!tool.startsWith(u'/'))
        return {-1, QStringLiteral("The tool path is not absolute: %1").arg(tool)};
    QProcess process;
    process.setProgram(tool);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start();
    if (!process.waitForStarted(-1))
        return {-1, process.errorString()};
    process.waitForFinished(-1);
    const QString output = strictUtf8(process.readAll());
    if (process.exitStatus() == QProcess::CrashExit)
        return {process.exitCode() != 0 ? process.exitCode() : -1, output};
    return {process.exitCode(), output};
}

} // namespace Platform
