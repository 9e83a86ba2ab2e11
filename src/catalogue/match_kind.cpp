#include "catalogue/match_kind.h"

#include "base/enum_key.h"

QString rawValue(MatchKind kind) {
    return enumKey(kind);
}

std::optional<MatchKind> matchKindFromRawValue(const QString& raw) {
    return enumFromKey<MatchKind>(raw);
}

QString explanation(MatchKind kind) {
    switch (kind) {
    case MatchKind::bundleID:
        return QStringLiteral("Matches the bundle identifier");
    case MatchKind::launchTarget:
        return QStringLiteral("Launches a program inside the app");
    case MatchKind::name:
        return QStringLiteral("Named exactly like the app");
    case MatchKind::helper:
        return QStringLiteral("Belongs to an embedded helper \u2013 review before removing");
    }
    Q_UNREACHABLE();
}
