/*
 * Builds a warning box as a title, a message and buttons, then hands it to Sheet to be shown over
 * a window. The caller adds its buttons between construction and present(). The box deletes itself
 * on closing, so sayNotOpened() can create one and let go of it.
 */
#include "ui/alert.h"

#include "ui/sheet.h"
#include "ui/text_style.h"

#include <QLabel>
#include <QPushButton>

Alert::Alert(const QString& title, const QString& message, QWidget* parent)
    : QMessageBox(QMessageBox::Warning, title, title, QMessageBox::NoButton, parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt creates the informative label inside this call, so the lookup by object name further down
    // finds it only if the text is set first.
    setInformativeText(message);
    // A bold question over a message wide enough not to break up its sizes.
    if (auto* heading = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
    }
    if (auto* text = findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        text->setMinimumWidth(380);
}

QPushButton* Alert::addDestructiveButton(const QString& text) {
    QPushButton* button = addButton(text, QMessageBox::DestructiveRole);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, TextStyle::destructive(palette));
    palette.setColor(QPalette::ButtonText, Qt::white);
    button->setPalette(palette);
    return button;
}

void Alert::present() {
    // A parent deep in the window still yields its top-level window; without a parent, Sheet gets
    // null.
    Sheet::present(this, parentWidget() ? parentWidget()->window() : nullptr);
}

void Alert::sayNotOpened(QWidget* parent, const QString& what) {
    auto* alert = new Alert(
        QStringLiteral("Nothing opened"),
        QStringLiteral("No program on this desktop answered the request to show ") + what + u'.',
        parent);
    alert->setIcon(QMessageBox::Information);
    alert->addButton(QMessageBox::Ok);
    alert->present();
}

void Alert::paintEvent(QPaintEvent*) {
    Sheet::paintEdge(this);
}
