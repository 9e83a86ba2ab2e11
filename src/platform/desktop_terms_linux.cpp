/*
 * Gives the Linux wording, built on the first call and shared by reference with later callers.
 */
#include "platform/desktop_terms.h"

namespace Platform {

const DesktopTerms& desktopTerms() {
    static const DesktopTerms terms{
        QStringLiteral("Show in File Manager"),
        QStringLiteral(" The administrator prompt may ask for a password for system-wide items.")};
    return terms;
}

} // namespace Platform
