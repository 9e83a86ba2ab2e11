#pragma once

#include "catalogue/catalogue_enums.h"

#include <QString>

#include <array>
#include <optional>

inline constexpr std::array allAppKinds{AppKind::bundle, AppKind::package,  AppKind::flatpak,
                                        AppKind::snap,   AppKind::appImage, AppKind::desktopEntry};

QString rawValue(AppKind kind);
std::optional<AppKind> appKindFromRawValue(const QString& raw);
// What installed the application, as the sidebar says it ("Flatpak", "AppImage").
QString title(AppKind kind);
