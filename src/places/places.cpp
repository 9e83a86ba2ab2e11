/*
 * Builds a Places value by standardising the home and root first and then deriving the XDG folders
 * from the results. For the process's own places the layout is settled before the Home folder,
 * because the demo Home folder depends on it. Places made for a request take nothing from the
 * environment.
 */
#include "places/places.h"

#include "places/demo_environment.h"
#include "places/folder_access.h"

Places Places::at(const FilePath& home, const FilePath& root, Layout layout) {
    Places places{
        .home = home.standardised(), .root = root.standardised(), .layout = layout, .xdg = {}};
    // Both sides are standardised, so a mere difference in spelling, such as a doubled separator,
    // cannot make the real Home folder count as a prepared one.
    const bool isRealHome = places.home == FolderAccess::realHome().standardised();
    places.xdg = XdgDirectories::of(places.home, places.root, DemoEnvironment::processEnvironment(),
                                    isRealHome);
    return places;
}

Places Places::ofRequest(const FilePath& home, const FilePath& root, Layout layout) {
    Places places{
        .home = home.standardised(), .root = root.standardised(), .layout = layout, .xdg = {}};
    places.xdg = XdgDirectories::of(places.home, places.root, {}, false);
    return places;
}

Layout Places::defaultLayout(bool hasPreparedRoot) {
    return hasPreparedRoot ? Layout::macos : nativeLayout();
}

std::optional<Layout> Places::layoutOfEnvironment(QString* invalid) {
    const QString value =
        DemoEnvironment::variable(QStringLiteral("ORNIVEX_LAYOUT")).value_or(QString());
    if (value.isEmpty())
        return std::nullopt;
    const std::optional<Layout> layout = layoutFromRawValue(value);
    // The message is written only when the caller passed a pointer, and `invalid` stays untouched
    // otherwise.
    if (!layout && invalid)
        *invalid = QStringLiteral("ORNIVEX_LAYOUT is %1, not linux or macos").arg(value);
    return layout;
}

FilePath Places::defaultHome(Layout layout) {
    if (const std::optional<FilePath>& demoRoot = DemoEnvironment::demoRoot())
        return demoRoot->appending(demoHomeFolder(layout));
    return FolderAccess::realHome();
}

QString Places::demoHomeFolder(Layout layout) {
    return layout == Layout::linux ? QStringLiteral("home/demo") : QStringLiteral("Users/demo");
}

const Places& Places::ofProcess() {
    static const Places places = [] {
        const std::optional<FilePath>& demoRoot = DemoEnvironment::demoRoot();
        // An unknown layout name falls back like an unset one. With only ORNIVEX_DEMO_ROOT=/t set,
        // the layout is macos, the home /t/Users/demo and the root /t.
        const Layout layout = layoutOfEnvironment().value_or(defaultLayout(demoRoot.has_value()));
        return at(defaultHome(layout), demoRoot.value_or(FilePath(QStringLiteral("/"))), layout);
    }();
    return places;
}
