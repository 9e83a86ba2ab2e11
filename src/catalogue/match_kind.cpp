/*
 * Gives the key of a match kind and the sentence that tells the user why an entry was found. The
 * version that takes a layout rewords three kinds for Linux and otherwise falls through to the
 * general table, which must therefore cover every kind.
 */
#include "catalogue/match_kind.h"

#include "base/enum_key.h"

QString rawValue(MatchKind kind) {
    return enumKey(kind);
}

// The kinds that isConfident accepts carry no request to review. Among the others, recent
// documents, crash reports and browser hosts also go without it, so the wording alone does not
// tell whether a kind counts as confident.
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
    case MatchKind::vendor:
        return QStringLiteral("From the same vendor \u2013 review before removing");
    case MatchKind::identifierVariant:
        return QStringLiteral("Named after a variant of the bundle identifier \u2013 review before "
                              "removing");
    case MatchKind::nameVariant:
        return QStringLiteral("Named like another version or edition of the app \u2013 review "
                              "before removing");
    case MatchKind::recentDocuments:
        return QStringLiteral("Recent documents list of the app");
    case MatchKind::crashReport:
        return QStringLiteral("Crash report of the app");
    case MatchKind::browserHost:
        return QStringLiteral("Connects a web browser to the app");
    case MatchKind::otherEdition:
        return QStringLiteral("Belongs to another edition of the app \u2013 review before "
                              "removing");
    case MatchKind::otherName:
        return QStringLiteral("Named after another name of the app \u2013 review before "
                              "removing");
    case MatchKind::appPart:
        return QStringLiteral("Named after a part of the app \u2013 review before removing");
    case MatchKind::otherIdentifier:
        return QStringLiteral("Named after another identifier of the app \u2013 review before "
                              "removing");
    case MatchKind::nameInFolder:
        return QStringLiteral("Named like the app inside another folder \u2013 review before "
                              "removing");
    }
    // Reached only by a value outside the listed kinds, which is undefined behaviour. A new kind
    // needs its sentence above.
    Q_UNREACHABLE();
}

QString explanation(MatchKind kind, Layout layout) {
    if (layout == Layout::linux) {
        switch (kind) {
        case MatchKind::bundleID:
            return QStringLiteral("Matches the application's id");
        case MatchKind::launchTarget:
            return QStringLiteral("Runs the application's program");
        case MatchKind::identifierVariant:
            return QStringLiteral("Named after a variant of the application's id \u2013 review "
                                  "before removing");
        // Because of this default, a compiler will not point out a new kind here; it silently gets
        // the general sentence, which may speak of a bundle identifier.
        default:
            break;
        }
    }
    // Other layouts and the Linux kinds not reworded above both end here; name, for example, reads
    // the same on each.
    return explanation(kind);
}
