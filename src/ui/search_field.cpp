/*
 * Claims a few plain keys from window shortcuts in event, then acts on them in keyPressEvent:
 * Return, Enter and Down emit resultsRequested, Escape empties the field.
 */
#include "ui/search_field.h"

#include <QKeyEvent>

namespace {

bool isOwnKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down ||
           key == Qt::Key_Escape;
}

} // namespace

SearchField::SearchField(QWidget* parent) : QLineEdit(parent) {}

// A shortcut of the window is matched before the field sees the key, unless the field
// claims the key first.
bool SearchField::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries KeypadModifier, as arrow keys do on macOS, so that modifier
        // is let through too.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (isOwnKey(key->key())) {
                event->accept();
                return true;
            }
        }
    }
    return QLineEdit::event(event);
}

void SearchField::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        Q_EMIT resultsRequested();
        return;
    case Qt::Key_Escape:
        if (!text().isEmpty()) {
            clear();
            // clear does not emit textEdited, so listeners to it are told by hand.
            Q_EMIT textEdited(QString());
        }
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}
