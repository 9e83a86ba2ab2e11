#pragma once

#include <QString>

#include <sys/types.h>

// A user of the system's own, made for a test and gone after it, with its Home folder in
// `home` (made, and given to the user). Only root can make one; isReady says whether it was.
class SystemUser {
public:
    SystemUser(const QString& name, const QString& home);
    SystemUser(const SystemUser&) = delete;
    SystemUser& operator=(const SystemUser&) = delete;
    ~SystemUser();

    bool isReady() const { return m_user != 0; }
    const QString& name() const { return m_name; }
    uid_t user() const { return m_user; }
    gid_t group() const { return m_group; }

private:
    QString m_name;
    bool m_made = false;
    uid_t m_user = 0;
    gid_t m_group = 0;
};
