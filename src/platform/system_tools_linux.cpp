#include "platform/system_tools.h"

#include <QFileInfo>

QString SystemTools::siblingOfExecutable(const QString& name) {
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QFileInfo(executable).path() + u'/' + name;
}
