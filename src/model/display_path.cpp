#include "model/display_path.h"

namespace {

bool isInside(const QString& path, const QString& folder) {
    return path.size() > folder.size() && path.startsWith(folder) && path[folder.size()] == u'/';
}

} // namespace

QString displayPath(const FilePath& url, const FilePath& home, const FilePath& root) {
    const QString& path = url.path();
    const QString& homePath = home.path();
    if (path == homePath || isInside(path, homePath))
        return u'~' + path.mid(homePath.size());
    // Outside the demo mode the root is "/", which no path lies inside in this sense.
    if (isInside(path, root.path()))
        return path.mid(root.path().size());
    return path;
}
