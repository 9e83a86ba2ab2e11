#pragma once

#include "base/layout.h"
#include "catalogue/catalogue_enums.h"

#include <QString>

QString rawValue(MatchKind kind);
QString explanation(MatchKind kind);
// In the layout's words: a desktop's application has an id, not a bundle identifier, and
// runs a program rather than holding one.
QString explanation(MatchKind kind, Layout layout);
// Only the identifier, a launch target and the exact name are sure enough to be checked by
// default; everything else is shown and left for the user to judge.
inline bool isConfident(MatchKind kind) {
    return kind == MatchKind::bundleID || kind == MatchKind::launchTarget ||
           kind == MatchKind::name;
}
// Found by the deeper search rather than by the exact rules.
inline bool isRelated(MatchKind kind) {
    return !isConfident(kind) && kind != MatchKind::helper;
}
