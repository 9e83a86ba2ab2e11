#pragma once

#include <QString>

#include <array>
#include <optional>

// The kind of system whose applications Ornivex lists and whose folders it searches: one
// engine, two sets of places, names and words.
enum class Layout {
    macos, // application bundles and the Library folders
    linux, // the desktop's applications and the XDG folders
};

inline constexpr std::array allLayouts{Layout::macos, Layout::linux};

QString rawValue(Layout layout);
std::optional<Layout> layoutFromRawValue(const QString& raw);

// The layout of the system this build runs on.
constexpr Layout nativeLayout() {
#ifdef Q_OS_MACOS
    return Layout::macos;
#else
    return Layout::linux;
#endif
}
