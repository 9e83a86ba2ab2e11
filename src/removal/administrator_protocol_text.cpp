/*
 * Detects control characters, those below 0x20 and 0x7f, and reads item indexes strictly.
 */
#include "removal/administrator_protocol_text.h"

#include <algorithm>

namespace AdministratorProtocolText {

bool isControl(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

bool holdsControl(const QString& text) {
    return std::any_of(text.begin(), text.end(), isControl);
}

std::optional<qsizetype> parseIndex(const QString& text, qsizetype itemCount) {
    bool ok = false;
    const qsizetype index = text.toLongLong(&ok);
    // Comparing with the number written afresh refuses "+1" and "01"; with three items only 0 to 2
    // pass.
    if (!ok || text != QString::number(index) || index < 0 || index >= itemCount)
        return std::nullopt;
    return index;
}

} // namespace AdministratorProtocolText
