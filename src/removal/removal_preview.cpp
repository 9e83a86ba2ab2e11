/*
 * Turns the vetting's verdict on an item into what a removal would do with it, and words that for
 * display. `of` maps the verdict's kind to a preview kind, with the verdict's reason where the
 * item would stay; `text` joins that reason to the kind's title.
 */
#include "removal/removal_preview.h"

namespace {

const QString blocked = QStringLiteral("Blocked by safety rules: ");

RemovalPreview preview(RemovalPreview::Kind kind, const QString& reason = {}) {
    // Cut because the title already says "refused": "Blocked by safety rules: in use" becomes "in
    // use", and a reason without the prefix passes unchanged.
    return {kind, reason.startsWith(blocked) ? reason.mid(blocked.size()) : reason};
}

} // namespace

RemovalPreview RemovalPreview::of(const Verdict& verdict, bool allowAdministrator) {
    switch (verdict.kind) {
    case Verdict::Kind::fine:
    case Verdict::Kind::gone:
        return preview(Kind::wouldRemove);
    case Verdict::Kind::needsAdministrator:
        // With the administrator stage off, missing rights are final, so the reason is kept.
        return allowAdministrator ? preview(Kind::wouldNeedAdministrator)
                                  : preview(Kind::wouldFail, verdict.reason);
    case Verdict::Kind::refusedByGuard:
    case Verdict::Kind::refusedByLinkCheck:
    case Verdict::Kind::mount:
    case Verdict::Kind::changedSinceFound:
        return preview(Kind::refused, verdict.reason);
    case Verdict::Kind::notFound:
    case Verdict::Kind::wouldFail:
        break;
    }
    return preview(Kind::wouldFail, verdict.reason);
}

QString RemovalPreview::text() const {
    return reason.isEmpty() ? title(kind) : title(kind) + QStringLiteral(": ") + reason;
}

QString title(RemovalPreview::Kind kind) {
    switch (kind) {
    case RemovalPreview::Kind::wouldRemove:
        return QStringLiteral("would remove");
    case RemovalPreview::Kind::wouldNeedAdministrator:
        return QStringLiteral("would need administrator rights");
    case RemovalPreview::Kind::refused:
        return QStringLiteral("refused");
    case RemovalPreview::Kind::wouldFail:
        break;
    }
    return QStringLiteral("would fail");
}
