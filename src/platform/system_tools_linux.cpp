/*
 * Supplies the administrator helper's path, fixed when the program is built.
 */
#include "platform/system_tools.h"

QString SystemTools::installedAdministratorHelper() {
    return QStringLiteral(ORNIVEX_INSTALLED_ADMINISTRATOR_HELPER);
}
