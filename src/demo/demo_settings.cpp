/*
 * Turns the demo variables into a DemoSettings value, each through its own parser that falls back
 * to a default instead of reporting an error. The lookup is passed in, so the parsing does not
 * depend on where the values come from; fromEnvironment supplies the process's own.
 */
#include "demo/demo_settings.h"

#include "places/demo_environment.h"

#include <QList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The largest extent a widget accepts (QWIDGETSIZE_MAX); anything beyond cannot be a
// window size and would not survive the conversion to whole pixels.
constexpr double largestExtent = (1 << 24) - 1;

bool isUsableExtent(double value) {
    return std::isfinite(value) && value > 0 && value <= largestExtent;
}

} // namespace

DemoAppearance appearanceFrom(const std::optional<QString>& value) {
    if (value == u"dark"_s)
        return DemoAppearance::dark;
    if (value == u"light"_s)
        return DemoAppearance::light;
    return DemoAppearance::platform;
}

QSizeF windowSizeFrom(const QString& value) {
    QList<double> extents;
    for (const QString& piece : value.split(u'x', Qt::SkipEmptyParts)) {
        // A piece that is no number is skipped rather than failing the whole value: "800xabcx600"
        // still gives 800 by 600, while "800" leaves one extent and falls back to the default.
        bool ok = false;
        const double extent = piece.toDouble(&ok);
        if (ok)
            extents.append(extent);
    }
    if (extents.size() != 2 || !isUsableExtent(extents[0]) || !isUsableExtent(extents[1]))
        return DemoSettings::defaultWindowSize;
    return {extents[0], extents[1]};
}

DemoSettings DemoSettings::from(const Lookup& variable) {
    DemoSettings settings;
    settings.appearance = appearanceFrom(variable(u"ORNIVEX_DEMO_APPEARANCE"_s));
    settings.windowSize = windowSizeFrom(variable(u"ORNIVEX_DEMO_WINDOW"_s).value_or(QString()));
    settings.selectName = variable(u"ORNIVEX_DEMO_SELECT"_s);
    // An empty path counts as unset, which keeps snapshotPath's promise of never being empty.
    if (auto path = variable(u"ORNIVEX_SNAPSHOT"_s); path && !path->isEmpty())
        settings.snapshotPath = std::move(path);
    return settings;
}

const DemoSettings& DemoSettings::fromEnvironment() {
    // Built on the first call and kept, so later changes to the variables go unnoticed.
    static const DemoSettings settings = from(&DemoEnvironment::variable);
    return settings;
}
