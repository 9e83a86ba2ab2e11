#include "platform/system_tools.h"

// The macOS build asks through the system's scripting tool and runs no helper of its own.
QString SystemTools::installedAdministratorHelper() {
    return {};
}
