#pragma once

#include "removal/item_vetting.h"

#include <QString>

// What a removal would do with one item, told before anything is touched: the same vetting
// the removal runs (guard, link check, mount, identity, rights), read as a promise.
struct RemovalPreview {
    enum class Kind {
        // Removed as the user (or already gone, which the report counts as removed).
        wouldRemove,
        // Left to the administrator prompt, whose answer decides.
        wouldNeedAdministrator,
        // Kept by a safety rule; the removal would never touch it.
        refused,
        // Kept by anything else, such as missing rights without the administrator stage.
        wouldFail,
    };

    Kind kind = Kind::wouldRemove;
    // The removal report's reason for the item without its "Blocked by safety rules: " for a
    // refusal; empty when it would be removed.
    QString reason;

    static RemovalPreview of(const Verdict& verdict, bool allowAdministrator);

    // Whether the real removal would then list the item among its failures whatever the
    // administrator prompt is answered.
    bool isFailure() const { return kind == Kind::refused || kind == Kind::wouldFail; }
    // "would remove", "would need administrator rights", "refused: REASON", "would fail: REASON".
    QString text() const;

    friend bool operator==(const RemovalPreview&, const RemovalPreview&) = default;
};

// "would remove", "would need administrator rights", "refused", "would fail".
QString title(RemovalPreview::Kind kind);
