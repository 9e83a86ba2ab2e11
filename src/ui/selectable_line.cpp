#include "ui/selectable_line.h"

#include <QHelpEvent>
#include <QToolTip>

SelectableLine::SelectableLine(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTextFormat(Qt::PlainText);
}

void SelectableLine::setFullText(const QString& text) {
    m_fullText = text;
    setAccessibleName(text);
    elide();
}

void SelectableLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void SelectableLine::elide() {
    const QString shown =
        fontMetrics().elidedText(m_fullText, Qt::ElideRight, contentsRect().width());
    if (shown != text())
        setText(shown);
}

// Anchored to the line rather than to the pointer, so that it never covers what the pointer
// goes on to click.
bool SelectableLine::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QLabel::event(event);
    if (isElided())
        QToolTip::showText(mapToGlobal(QPoint(0, height())), m_fullText, this, rect());
    else
        QToolTip::hideText();
    return true;
}
