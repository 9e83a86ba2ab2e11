/*
 * Hashes the same fields that equality compares, so equal identities hash alike.
 */
#include "catalogue/app_identity.h"

size_t qHash(const AppIdentity& identity, size_t seed) {
    return qHashMulti(seed, identity.displayName, identity.bundleID, identity.helperBundleIDs,
                      identity.names, identity.executableName, identity.bundlePath);
}
