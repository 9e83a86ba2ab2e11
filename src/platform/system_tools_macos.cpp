#include "platform/system_tools.h"

#include <QFile>
#include <QFileInfo>

#include <mach-o/dyld.h>
#include <vector>

QString SystemTools::siblingOfExecutable(const QString& name) {
    uint32_t size = 0;
    _NSGetExecutablePath(nullptr, &size);
    std::vector<char> path(size + 1, '\0');
    if (_NSGetExecutablePath(path.data(), &size) != 0)
        return {};
    return QFileInfo(QFile::decodeName(path.data())).canonicalPath() + u'/' + name;
}
