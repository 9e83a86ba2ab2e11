#include "cli/given_places.h"

#include "cli/cli_context.h"

#include <QFileInfo>

namespace {

// The layout of --layout, else of ORNIVEX_LAYOUT, else the default for the root in use.
CliResult<Layout> chosenLayout(const GivenPlaces& given, bool hasPreparedRoot) {
    if (given.layout)
        return *given.layout;
    QString invalid;
    if (const std::optional<Layout> layout = Places::layoutOfEnvironment(&invalid))
        return *layout;
    if (!invalid.isEmpty())
        return CliError::usage(invalid);
    return Places::defaultLayout(hasPreparedRoot);
}

} // namespace

CliResult<Places> placesOf(const GivenPlaces& given, bool mustExist) {
    const Places& own = Places::ofProcess();
    const FilePath root = given.root ? absolutePath(*given.root) : own.root;
    const CliResult<Layout> chosen = chosenLayout(given, given.root || root.path() != u"/");
    if (const CliError* error = std::get_if<CliError>(&chosen))
        return *error;
    const Layout layout = std::get<Layout>(chosen);
    // Another root with the real Home folder would mix a prepared tree with the user's
    // own files, and a removal would reach the real ones.
    if (given.root && !given.home && root.path() != u"/")
        return CliError::usage(QStringLiteral("--root %1 needs --home too, such as --home %2/%3")
                                   .arg(*given.root, root.path(), Places::demoHomeFolder(layout)));
    const FilePath home = given.home ? absolutePath(*given.home) : Places::defaultHome(layout);
    // A folder that is not there would only ever give empty lists.
    for (const auto& [option, folder] : {std::pair{"--root", &root}, {"--home", &home}}) {
        if (mustExist && !QFileInfo(folder->path()).isDir())
            return CliError::usage(QStringLiteral("%1 %2 is no folder")
                                       .arg(QLatin1StringView(option), folder->path()));
    }
    return Places::at(home, root, layout);
}
