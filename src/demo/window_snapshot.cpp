#include "demo/window_snapshot.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QPixmap>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>

using namespace std::chrono_literals;

namespace WindowSnapshot {

bool canBecomeMainWindow(const QWidget* widget) {
    return widget && widget->isWindow() && widget->windowType() == Qt::Window;
}

QWidget* mainWindow(bool onlyVisible) {
    // The window list keeps the order of creation; the widget list has no order at all.
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        for (QWidget* widget : widgets) {
            if (widget->windowHandle() == window && canBecomeMainWindow(widget) &&
                (!onlyVisible || widget->isVisible()))
                return widget;
        }
    }
    return nullptr;
}

std::optional<QImage> windowImage(QWidget* window) {
    if (!window)
        return std::nullopt;
    const QPixmap pixmap = window->grab();
    if (pixmap.isNull())
        return std::nullopt;
    return pixmap.toImage();
}

bool writeSnapshot(const QString& path) {
    const auto image = windowImage(mainWindow(true));
    if (!image)
        return false;
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image->save(&buffer, "PNG"))
        return false;
    QSaveFile file(QDir::current().absoluteFilePath(path));
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size() && file.commit();
}

void takeSnapshot(const QString& path) {
    writeSnapshot(path);
    QCoreApplication::quit();
}

void scheduleSnapshot(const std::optional<QString>& path) {
    if (!path || path->isEmpty())
        return;
    // A precise timer, since a coarse one may fire up to 5 % early, before the window has
    // settled into the state the picture is meant to show.
    QTimer::singleShot(1500ms, Qt::PreciseTimer, qApp, [path = *path] { takeSnapshot(path); });
}

} // namespace WindowSnapshot
