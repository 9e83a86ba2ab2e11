#include "catalogue/match_kind.h"

QString rawValue(MatchKind kind) {
    switch (kind) {
    case MatchKind::bundleID:
        return QStringLiteral("bundleID");
    case MatchKind::launchTarget:
        return QStringLiteral("launchTarget");
    case MatchKind::name:
        return QStringLiteral("name");
    case MatchKind::helper:
        return QStringLiteral("helper");
    }
    Q_UNREACHABLE();
}

std::optional<MatchKind> matchKindFromRawValue(const QString& raw) {
    for (MatchKind kind : allMatchKinds) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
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
