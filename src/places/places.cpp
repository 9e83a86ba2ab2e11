#include "places/places.h"

#include "places/demo_environment.h"
#include "places/folder_access.h"

Places Places::at(const FilePath& home, const FilePath& root) {
    return {.home = home.standardised(), .root = root.standardised()};
}

const Places& Places::ofProcess() {
    static const Places places = [] {
        if (const std::optional<FilePath>& demoRoot = DemoEnvironment::demoRoot())
            return at(demoRoot->appending(QStringLiteral("Users/demo")), *demoRoot);
        return at(FolderAccess::realHome(), FilePath(QStringLiteral("/")));
    }();
    return places;
}
