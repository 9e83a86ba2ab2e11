/*
 * Strips a dialog of its frame, opens it modal to one window and keeps its top edge centred on the
 * top of that window's content. An event filter owned by the dialog watches both widgets and
 * places the dialog again when either one moves, resizes, is shown or is laid out anew.
 */
#include "ui/sheet.h"

#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QPainter>

namespace Sheet {

namespace {

// Keeps the sheet at the window's content, wherever the window goes.
class Placement : public QObject {
public:
    Placement(QDialog* sheet, QWidget* window) : QObject(sheet), m_sheet(sheet), m_window(window) {
        window->installEventFilter(this);
        sheet->installEventFilter(this);
    }

    void place() const {
        const auto* main = qobject_cast<const QMainWindow*>(m_window);
        const QWidget* content = main && main->centralWidget() ? main->centralWidget() : m_window;
        const QPoint top = content->mapToGlobal(QPoint(content->width() / 2, 0));
        // With content 800 wide whose top left is at global (100, 50), top is (500, 50), and a
        // sheet 300 wide moves to x = 350.
        m_sheet->move(top.x() - m_sheet->width() / 2, top.y());
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show ||
            type == QEvent::LayoutRequest)
            place();
        return false;
    }

private:
    QDialog* m_sheet;
    QWidget* m_window;
};

} // namespace

void present(QDialog* dialog, QWidget* window) {
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog->setWindowModality(Qt::WindowModal);
    auto* placement = new Placement(dialog, window);
    dialog->adjustSize();
    placement->place();
    dialog->open();
}

void paintEdge(QWidget* sheet) {
    QPainter painter(sheet);
    painter.setPen(sheet->palette().color(QPalette::Dark));
    painter.drawRect(sheet->rect().adjusted(0, 0, -1, -1));
}

} // namespace Sheet
