#include "platform/user_database.h"

#include <QFile>

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace Platform {

namespace {

// getpwuid_r, since other threads may consult the user database at the same time.
template <typename Use> auto withUserEntry(uid_t user, Use use) {
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? size_t(suggested) : size_t(16384));
    passwd entry{};
    passwd* found = nullptr;
    while (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    return use(found);
}

} // namespace

std::optional<QString> homeOfRealUser() {
    return withUserEntry(getuid(), [](const passwd* found) -> std::optional<QString> {
        if (!found || !found->pw_dir || found->pw_dir[0] == '\0')
            return std::nullopt;
        return QFile::decodeName(found->pw_dir);
    });
}

UserIds invokingUser() {
    bool isNumber = false;
    const uint asked = qEnvironmentVariable("PKEXEC_UID").toUInt(&isNumber);
    const uid_t user = isNumber ? uid_t(asked) : getuid();
    return withUserEntry(user, [&](const passwd* found) {
        return UserIds{user, found ? found->pw_gid : getgid()};
    });
}

} // namespace Platform
