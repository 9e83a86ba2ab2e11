#include "platform/system_tools.h"

QString SystemTools::installedAdminHelper() {
    return QStringLiteral(ORNIVEX_INSTALLED_ADMIN_HELPER);
}
