#include "platform/user_database.h"

#include <QFile>

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace Platform {

std::optional<QString> homeOfRealUser() {
    // getpwuid_r, since other threads may consult the user database at the same time.
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? size_t(suggested) : size_t(16384));
    passwd entry{};
    passwd* found = nullptr;
    while (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (!found || !found->pw_dir || found->pw_dir[0] == '\0')
        return std::nullopt;
    return QFile::decodeName(found->pw_dir);
}

} // namespace Platform
