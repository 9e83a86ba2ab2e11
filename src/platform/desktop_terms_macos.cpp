/*
 * Gives the macOS wording, built on the first call and shared by reference afterwards.
 */
#include "platform/desktop_terms.h"

namespace Platform {

const DesktopTerms& desktopTerms() {
    static const DesktopTerms terms{
        QStringLiteral("Show in Finder"),
        QStringLiteral(" macOS may ask for an administrator password for system-wide items.")};
    return terms;
}

} // namespace Platform
