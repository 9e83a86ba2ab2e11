/*
 * Converts a Layout to text and back; the reverse lookup tries rawValue on every listed layout, so
 * both directions share one spelling.
 */
#include "base/layout.h"

QString rawValue(Layout layout) {
    switch (layout) {
    case Layout::macos:
        return QStringLiteral("macos");
    case Layout::linux:
        return QStringLiteral("linux");
    }
    Q_UNREACHABLE();
}

std::optional<Layout> layoutFromRawValue(const QString& raw) {
    for (Layout layout : allLayouts) {
        if (rawValue(layout) == raw)
            return layout;
    }
    return std::nullopt;
}
