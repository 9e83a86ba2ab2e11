#pragma once

#include "catalogue/catalogue_enums.h"

#include <QString>

QString rawValue(AppKind kind);
// What installed the application, as the sidebar says it ("Flatpak", "AppImage").
QString title(AppKind kind);
