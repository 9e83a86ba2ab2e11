/*
 * Builds a symbol's icon in two steps: untintedSymbol picks the drawing, from the icon theme or
 * the program's resources, and TintedIconEngine recolours it whenever it is painted. The tint is
 * fixed at creation, so a palette change needs a new icon.
 */
#include "desktop/system_symbol.h"

#include "desktop/tinted_icon_engine.h"

#include <QHash>

namespace Platform {

namespace {

// The freedesktop symbolic icons that mean the same: one-colour drawings, as symbols are.
const QHash<QString, QString>& themeNames() {
    static const QHash<QString, QString> names{
        {QStringLiteral("arrow.clockwise"), QStringLiteral("view-refresh-symbolic")},
        {QStringLiteral("lock.shield"), QStringLiteral("security-medium-symbolic")},
        {QStringLiteral("lock.fill"), QStringLiteral("changes-prevent-symbolic")},
        {QStringLiteral("magnifyingglass"), QStringLiteral("edit-find-symbolic")},
        {QStringLiteral("trash.slash"), QStringLiteral("user-trash-symbolic")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("emblem-ok-symbolic")},
        {QStringLiteral("exclamationmark.triangle.fill"),
         QStringLiteral("dialog-warning-symbolic")},
    };
    return names;
}

QIcon untintedSymbol(const QString& name) {
    const QIcon shipped(QStringLiteral(":/symbols/") + name + QStringLiteral(".svg"));
    // A name missing from the table yields an empty string and goes straight to the shipped
    // drawing; the theme is not asked for it.
    const QString themeName = themeNames().value(name);
    return themeName.isEmpty() ? shipped : QIcon::fromTheme(themeName, shipped);
}

} // namespace

QIcon systemSymbol(const QString& name, const QColor& colour) {
    // The QIcon takes ownership of the engine.
    return QIcon(new TintedIconEngine(untintedSymbol(name), colour));
}

} // namespace Platform
