#pragma once

#include <QString>

#include <optional>
#include <sys/types.h>

namespace Platform {

// The home directory that the user database records for the process's real user id;
// nothing when there is no entry or it records no home directory.
std::optional<QString> homeOfRealUser();

struct UserIds {
    uid_t user = 0;
    gid_t group = 0;
};
// The user on whose behalf the process runs: under pkexec the one who asked (PKEXEC_UID,
// which pkexec sets and the caller cannot), otherwise the real user; the group is that
// user's own group from the user database.
UserIds invokingUser();

} // namespace Platform
