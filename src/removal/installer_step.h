#pragma once

#include "catalogue/app_info.h"

#include <QString>

// How removing an application through what installed it ended.
enum class InstallerOutcome {
    removed,
    // The installer would not, or failed to.
    failed,
    // The user, or the system on their behalf, refused the authorisation.
    refused,
    // Not asked: the application lies in a prepared tree, not on this system.
    skipped,
};

QString rawValue(InstallerOutcome outcome);

// The first step of an uninstall that has an installer, as the report tells it.
struct InstallerStep {
    AppKind kind = AppKind::package;
    // The package name, the Flatpak id or the snap name.
    QString name;
    InstallerOutcome outcome = InstallerOutcome::failed;
    QString reason;

    // The leftovers are touched only once the application itself is gone, or was never the
    // system's to remove: files left behind a half-removed package would be its own files.
    bool allowsLeftovers() const {
        return outcome == InstallerOutcome::removed || outcome == InstallerOutcome::skipped;
    }

    friend bool operator==(const InstallerStep&, const InstallerStep&) = default;
};

size_t qHash(const InstallerStep& step, size_t seed = 0);
