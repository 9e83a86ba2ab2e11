#include "catalogue/match_kind.h"

namespace {

struct KindTexts {
    const char16_t* rawValue;
    const char16_t* explanation;
};

KindTexts textsOf(MatchKind kind) {
    switch (kind) {
    case MatchKind::bundleID:
        return {u"bundleID", u"Matches the bundle identifier"};
    case MatchKind::launchTarget:
        return {u"launchTarget", u"Launches a program inside the app"};
    case MatchKind::name:
        return {u"name", u"Named exactly like the app"};
    case MatchKind::helper:
        return {u"helper", u"Belongs to an embedded helper \u2013 review before removing"};
    }
    Q_UNREACHABLE();
}

} // namespace

QString rawValue(MatchKind kind) {
    return QString::fromUtf16(textsOf(kind).rawValue);
}

QString explanation(MatchKind kind) {
    return QString::fromUtf16(textsOf(kind).explanation);
}

std::optional<MatchKind> matchKindFromRawValue(const QString& raw) {
    for (MatchKind kind : allMatchKinds) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
}
