/*
 * Looks up home directories and groups in the system's user database, and works out which user a
 * process with raised rights acts for. Single lookups go through withUserEntry(), which owns the
 * buffer and hands the entry to a callback; the full listing walks the database with its own
 * buffer.
 */
#include "platform/user_database.h"

#include <QFile>

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace Platform {

namespace {

// getpwuid_r, since other threads may consult the user database at the same time.
template <typename Use> auto withUserEntry(uid_t user, Use use) {
    // sysconf() gives -1 when it has no size to suggest. The value is only a starting point, as
    // the loop doubles the buffer while getpwuid_r reports ERANGE.
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? size_t(suggested) : size_t(16384));
    passwd entry{};
    passwd* found = nullptr;
    while (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    // The strings of the entry lie in the local buffer, so `use` must copy what it needs before
    // returning. It gets null when no entry was found.
    return use(found);
}

} // namespace

std::optional<QString> homeOfUser(uid_t user) {
    return withUserEntry(user, [](const passwd* found) -> std::optional<QString> {
        if (!found || !found->pw_dir || found->pw_dir[0] == '\0')
            return std::nullopt;
        return QFile::decodeName(found->pw_dir);
    });
}

std::optional<QString> homeOfRealUser() {
    return homeOfUser(getuid());
}

QList<UserHome> homesOfAllUsers() {
    QList<UserHome> homes;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // Rewinds the position that getpwent_r advances, which belongs to the whole process rather
    // than to this call.
    setpwent();
    for (;;) {
        const int error = getpwent_r(&entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || !found)
            break;
        if (found->pw_dir && found->pw_dir[0] != '\0')
            homes.append({found->pw_uid, QFile::decodeName(found->pw_dir)});
    }
    endpwent();
    return homes;
}

UserIds invokingUser() {
    uid_t user = getuid();
    for (const char* variable : {"PKEXEC_UID", "SUDO_UID"}) {
        bool isNumber = false;
        const uint asked = qEnvironmentVariable(variable).toUInt(&isNumber);
        // An unset or malformed variable leaves isNumber false. For root with PKEXEC_UID=1000 the
        // user becomes 1000 and SUDO_UID is not consulted.
        if (user == 0 && isNumber) {
            user = uid_t(asked);
            break;
        }
    }
    return withUserEntry(user, [&](const passwd* found) {
        // A user without an entry gets the group of the process.
        return UserIds{user, found ? found->pw_gid : getgid()};
    });
}

} // namespace Platform
