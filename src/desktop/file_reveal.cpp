#include "desktop/file_reveal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace Platform {

namespace {

// Opens the folder that holds the item, and calls `failed` when nothing would. Where the
// desktop's opener exists, its exit status tells: Qt's own call only knows that the opener
// started, and an opener without a file manager to hand the folder to fails after that.
void openContainingFolder(const FilePath& item, const QPointer<QObject>& context,
                          const std::function<void()>& failed) {
    const QString folder = item.deletingLastComponent().path();
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)) && context)
            failed();
        return;
    }
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({folder});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, context, failed](int status, QProcess::ExitStatus how) {
                         process->deleteLater();
                         if ((how != QProcess::NormalExit || status != 0) && context)
                             failed();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, context, failed](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         if (context)
                             failed();
                     });
    process->start();
}

} // namespace

void revealInFileManager(const FilePath& item, QObject* context, std::function<void()> failed) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return openContainingFolder(item, context, failed);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(item.path()).toString()} << QString();
    // Asynchronous, because activating a file manager may take a while.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [item, context = QPointer<QObject>(context),
                      failed = std::move(failed)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         if (finished->isError())
                             openContainingFolder(item, context, failed);
                     });
}

} // namespace Platform
