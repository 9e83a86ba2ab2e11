#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <sys/types.h>

namespace Platform {

// The home directory that the user database records for the process's real user id;
// nothing when there is no entry or it records no home directory.
std::optional<QString> homeOfRealUser();

// The home directory the user database records for `user`, as written there.
std::optional<QString> homeOfUser(uid_t user);

struct UserHome {
    uid_t user = 0;
    QString home;
};
// Every entry of the user database that records a home directory.
QList<UserHome> homesOfAllUsers();

struct UserIds {
    uid_t user = 0;
    gid_t group = 0;
};
// The user on whose behalf the process runs: under pkexec the one who asked (PKEXEC_UID,
// which pkexec sets and the caller cannot), under sudo likewise (SUDO_UID), otherwise the
// real user; the group is that user's own group from the user database. The variables count
// only in a process running as root, where only root could have set them otherwise.
UserIds invokingUser();

} // namespace Platform
