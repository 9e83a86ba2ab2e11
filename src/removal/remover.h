#pragma once

#include "base/file_url.h"
#include "catalogue/leftover.h"
#include "platform/process_runner.h"
#include "platform/system_tools.h"
#include "removal/removal_report.h"
#include "removal/safety_guard.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Removes the checked items of one uninstall: each is vetted by the guard, removed as the
// user, and whatever the user may not touch is retried in one administrator batch.
class Remover {
public:
    enum class Mode { trash, permanent };

    Remover(const FileUrl& home, const FileUrl& root, SystemTools tools = {});

    const SafetyGuard& guardRules() const { return m_guardRules; }
    const FileUrl& home() const { return m_home; }
    const SystemTools& tools() const { return m_tools; }

    // Blocks until every item is accounted for, which may include the administrator prompt.
    // Reads only `url` and `size` of each item; never throws, never stops early.
    RemovalReport remove(const QList<Leftover>& items, Mode mode, bool allowAdministrator,
                         bool stopsLaunchJobs) const;

    // The shell script that moves the items into the Home folder's .Trash under names
    // carrying `stamp` (or deletes them), unloading launch daemons first.
    QString adminCommand(const QList<FileUrl>& urls, Mode mode, const QString& stamp) const;

    static QString shellQuote(const QString& text);
    // The AppleScript statement that runs `shellScript` with administrator privileges.
    static QString appleScript(const QString& shellScript);
    // The current local date and time as it appears in Trash names.
    static QString removalStamp();

    static Platform::ProcessResult run(const QString& tool, const QStringList& arguments);

private:
    struct Pass;

    void vet(const QList<Leftover>& items, Pass& pass, RemovalReport& report) const;
    void removeAsUser(Mode mode, bool stopsLaunchJobs, Pass& pass, RemovalReport& report) const;
    void account(const std::optional<QString>& administratorError, const Pass& pass,
                 RemovalReport& report) const;
    bool isLaunchAgent(const FileUrl& url) const;
    std::optional<QString> removeAdministratively(const QList<FileUrl>& urls, Mode mode) const;

    SafetyGuard m_guardRules;
    FileUrl m_home;
    SystemTools m_tools;
};

inline size_t qHash(Remover::Mode mode, size_t seed = 0) {
    return qHash(int(mode), seed);
}
