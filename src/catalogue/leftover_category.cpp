/*
 * Turns a category into text, either a key from enumKey or a heading for display. The title that
 * takes a layout is the entry point for layout-aware headings: it consults the Linux table first
 * when the layout is Linux, and that table hands the categories it does not reword back to the
 * general one. A heading changed in the general table can therefore show up on Linux too.
 */
#include "catalogue/leftover_category.h"

#include "base/enum_key.h"

QString rawValue(LeftoverCategory category) {
    return enumKey(category);
}

QString title(LeftoverCategory category) {
    switch (category) {
    case LeftoverCategory::application:
        return QStringLiteral("Application");
    case LeftoverCategory::appSupport:
        return QStringLiteral("Application Support");
    case LeftoverCategory::caches:
        return QStringLiteral("Caches");
    case LeftoverCategory::preferences:
        return QStringLiteral("Preferences");
    case LeftoverCategory::containers:
        return QStringLiteral("Containers & Scripts");
    case LeftoverCategory::savedState:
        return QStringLiteral("Saved State");
    case LeftoverCategory::webData:
        return QStringLiteral("Web Data & Cookies");
    case LeftoverCategory::logs:
        return QStringLiteral("Logs & Crash Reports");
    case LeftoverCategory::launchItems:
        return QStringLiteral("Launch Agents, Daemons & Helpers");
    case LeftoverCategory::receipts:
        return QStringLiteral("Installer Receipts");
    }
    // Each case returns, and there is no default label, so a compiler that checks enum switches
    // can point out a new category without a heading. Getting here is undefined behaviour, so the
    // argument must be one of the listed values.
    Q_UNREACHABLE();
}

namespace {

// What the XDG location table puts under each category.
QString linuxTitle(LeftoverCategory category) {
    switch (category) {
    case LeftoverCategory::appSupport:
        return QStringLiteral("Application Data");
    case LeftoverCategory::preferences:
        return QStringLiteral("Configuration");
    case LeftoverCategory::containers:
        return QStringLiteral("Flatpak & Snap Data");
    case LeftoverCategory::savedState:
        return QStringLiteral("State");
    case LeftoverCategory::webData:
        return QStringLiteral("Browser Integration");
    case LeftoverCategory::logs:
        return QStringLiteral("Logs");
    case LeftoverCategory::launchItems:
        return QStringLiteral("Autostart, Menu Entries & Services");
    case LeftoverCategory::application:
    case LeftoverCategory::caches:
    case LeftoverCategory::receipts:
        break;
    }
    // One argument selects the general table, so this does not recurse; caches, for example, stays
    // "Caches" on both layouts.
    return title(category);
}

} // namespace

QString title(LeftoverCategory category, Layout layout) {
    return layout == Layout::linux ? linuxTitle(category) : title(category);
}
