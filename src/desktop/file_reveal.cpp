#include "desktop/file_reveal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QPointer>
#include <QUrl>

namespace Platform {

namespace {

bool openContainingFolder(const FilePath& item) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(item.deletingLastComponent().path()));
}

} // namespace

void revealInFileManager(const FilePath& item, QObject* context, std::function<void()> failed) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        if (!openContainingFolder(item))
            failed();
        return;
    }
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
                         if (finished->isError() && !openContainingFolder(item) && context)
                             failed();
                     });
}

} // namespace Platform
