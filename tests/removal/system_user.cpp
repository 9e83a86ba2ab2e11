/*
 * Creates the account with useradd and its folder in the constructor, and deletes the account with
 * userdel in the destructor; the ids are stored last, so both stay 0 if a step before them fails.
 */
#include "system_user.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <pwd.h>
#include <unistd.h>

namespace {

bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60'000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

} // namespace

SystemUser::SystemUser(const QString& name, const QString& home) : m_name(name) {
    m_made = run(QStringLiteral("useradd"),
                 {QStringLiteral("--no-create-home"), QStringLiteral("--home-dir"), home,
                  QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"), name});
    const passwd* entry = m_made ? getpwnam(qPrintable(name)) : nullptr;
    if (!entry || !QDir().mkpath(home) ||
        ::chown(QFile::encodeName(home).constData(), entry->pw_uid, entry->pw_gid) != 0)
        return;
    m_user = entry->pw_uid;
    m_group = entry->pw_gid;
}

SystemUser::~SystemUser() {
    // Asks m_made, not the ids, so an account whose folder could not be made or given away is
    // deleted too.
    if (m_made)
        run(QStringLiteral("userdel"), {m_name});
}
