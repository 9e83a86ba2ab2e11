#pragma once

#include <QImage>
#include <QString>

#include <optional>

class QWidget;

// The capture of the main window into a PNG file, which ends a demo run.
namespace WindowSnapshot {

// A plain top-level window; dialogs, sheets, popups and tool windows never qualify.
bool canBecomeMainWindow(const QWidget* widget);
// The first top-level window that can become the main window, in the order the windows were
// created; with onlyVisible, the first such window that is shown.
QWidget* mainWindow(bool onlyVisible);

// The window's own rendering at its device pixel ratio, without the frame the window manager
// draws around it; nothing for no window or an empty one.
std::optional<QImage> windowImage(QWidget* window);
// Writes the main window's image as PNG to path (relative to the current folder), replacing
// any file there only once the whole picture is written. Whether a file was written.
bool writeSnapshot(const QString& path);
// writeSnapshot, then asks the application to quit whatever became of the picture.
void takeSnapshot(const QString& path);
// Calls takeSnapshot(path) 1.5 s from now; every call schedules one more capture, and the
// first one to run ends the program. Nothing without a path.
void scheduleSnapshot(const std::optional<QString>& path);

} // namespace WindowSnapshot
