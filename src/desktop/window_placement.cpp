#include "desktop/window_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>

namespace WindowPlacement {

namespace {

// Before the window manager has framed the window its frame is unknown: a title bar's height
// and thin borders are what most frames take.
QMargins frameOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins known(inner.left() - frame.left(), inner.top() - frame.top(),
                         frame.right() - inner.right(), frame.bottom() - inner.bottom());
    if (!known.isNull())
        return known;
    const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return {4, titleBar + 4, 4, 4};
}

} // namespace

QRect fitted(QSize wanted, QSize minimum, QMargins frame, QRect available) {
    const QSize room = available.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    const QSize size = wanted.expandedTo(minimum).boundedTo(room);
    QRect placed(QPoint(), size);
    placed.moveCenter(available.marginsRemoved(frame).center());
    const QPoint topLeft = available.topLeft() + QPoint(frame.left(), frame.top());
    placed.moveTopLeft(
        QPoint(std::max(placed.left(), topLeft.x()), std::max(placed.top(), topLeft.y())));
    return placed;
}

void fitOnScreen(QWidget* window, QSize wanted) {
    const QScreen* screen = window->screen();
    // The offscreen platform's screen is a made-up square that nobody looks at; a picture
    // rendered there keeps the size it was asked for.
    if (!screen)
        return window->resize(wanted);
    if (QGuiApplication::platformName() == u"offscreen") {
        window->resize(wanted);
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        return window->move(frame.topLeft());
    }
    const QMargins frame = frameOf(window);
    const QRect available = screen->availableGeometry();
    const QSize room = available.size().shrunkBy(frame);
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget()) {
        QWidget* content = main->centralWidget();
        const QSize chrome = main->minimumSizeHint() - content->minimumSize();
        content->setMinimumSize(content->minimumSize().boundedTo(room - chrome));
    }
    const QRect geometry = fitted(wanted, window->minimumSizeHint(), frame, available);
    window->resize(geometry.size());
    window->move(geometry.topLeft() - QPoint(frame.left(), frame.top()));
}

} // namespace WindowPlacement
