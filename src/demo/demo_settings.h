#pragma once

#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

enum class DemoAppearance { platform, dark, light };

// What the demo variables ask of the window. A value the demo mode ignores is already
// reduced to its default here, so the window never sees a malformed request.
struct DemoSettings {
    static constexpr QSizeF defaultWindowSize{1120, 720};

    DemoAppearance appearance = DemoAppearance::platform;
    QSizeF windowSize = defaultWindowSize;
    std::optional<QString> selectName;
    std::optional<QString> snapshotPath; // never empty

    using Lookup = std::function<std::optional<QString>(const QString& name)>;
    static DemoSettings from(const Lookup& variable);
    // Read once from the environment copy of the process.
    static const DemoSettings& fromEnvironment();
};

// Only the exact lowercase words count, so a picture never depends on how a value was typed.
DemoAppearance appearanceFrom(const std::optional<QString>& value);
// Width and height separated by a lowercase "x", empty pieces dropped; the default size unless
// exactly two pieces are numbers, both positive and small enough for a window.
QSizeF windowSizeFrom(const QString& value);
