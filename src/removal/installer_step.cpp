/*
 * Gives installer outcomes their fixed texts and hashes a step over the same four fields that its
 * equality compares.
 */
#include "removal/installer_step.h"

QString rawValue(InstallerOutcome outcome) {
    switch (outcome) {
    case InstallerOutcome::removed:
        return QStringLiteral("removed");
    case InstallerOutcome::failed:
        return QStringLiteral("failed");
    case InstallerOutcome::refused:
        return QStringLiteral("refused");
    case InstallerOutcome::skipped:
        return QStringLiteral("skipped");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

size_t qHash(const InstallerStep& step, size_t seed) {
    return qHashMulti(seed, static_cast<int>(step.kind), step.name, static_cast<int>(step.outcome),
                      step.reason);
}
