/*
 * Returns a constant, so the optional is never empty here.
 */
#include "platform/own_bundle.h"

namespace Platform {

std::optional<QString> ownBundleIdentifier() {
    return QStringLiteral("app.ornivex.Ornivex");
}

} // namespace Platform
