/*
 * Draws the reveal button and supplies its help text from the platform's own wording.
 */
#include "ui/reveal_button.h"

#include "desktop/system_symbol.h"
#include "platform/desktop_terms.h"

namespace RevealButton {

QString help() {
    return Platform::desktopTerms().revealInFileManager;
}

// The inset of 4 on each side turns a button of 22 into an icon of 14.
void paint(QPainter* painter, const QRect& button, const QColor& colour, QIcon::Mode mode) {
    Platform::systemSymbol(QStringLiteral("magnifyingglass"), colour)
        .paint(painter, button.adjusted(4, 4, -4, -4), Qt::AlignCenter, mode);
}

} // namespace RevealButton
