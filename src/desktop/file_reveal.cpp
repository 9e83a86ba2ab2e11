#include "desktop/file_reveal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QUrl>

namespace Platform {

namespace {

void openContainingFolder(const FilePath& item) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(item.deletingLastComponent().path()));
}

} // namespace

void revealInFileManager(const FilePath& item) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openContainingFolder(item);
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
                     [item](QDBusPendingCallWatcher* finished) {
                         if (finished->isError())
                             openContainingFolder(item);
                         finished->deleteLater();
                     });
}

} // namespace Platform
