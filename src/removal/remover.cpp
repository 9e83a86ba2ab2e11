#include "removal/remover.h"

#include "base/file_system.h"
#include "platform/launch_jobs.h"
#include "platform/permanent_deletion.h"
#include "platform/trash.h"
#include "removal/link_check.h"

#include <QHash>

namespace {

const QString blocked = QStringLiteral("Blocked by safety rules: ");

// Judged on the standardised path: the guard accepted "x/" as "x", and lstat("x/") fails
// for a file and follows a link, which would report a present item as already gone.
bool itemExists(const FileUrl& url) {
    return FileSystem::itemExists(url.standardised().path());
}

} // namespace

// What one call to remove carries from stage to stage. Paths are keyed standardised, so
// that two spellings of one item are one item.
struct Remover::Pass {
    // An item handed in, and where the file system reaches it once vetted.
    struct Item {
        FileUrl url;
        FileUrl onDisk;
    };

    QHash<QString, qint64> sizes;
    QList<FileUrl> pending;
    QHash<QString, QString> errors;
    QList<Item> needsAdministrator;

    qint64 sizeOf(const FileUrl& url) const { return sizes.value(url.standardised().path()); }
};

Remover::Remover(const FileUrl& home, const FileUrl& root, SystemTools tools)
    : m_guardRules(home, root), m_home(home.standardised()), m_tools(std::move(tools)) {}

RemovalReport Remover::remove(const QList<Leftover>& items, Mode mode, bool allowAdministrator,
                              bool stopsLaunchJobs) const {
    RemovalReport report;
    Pass pass;
    vet(items, pass, report);
    removeAsUser(mode, stopsLaunchJobs, pass, report);
    std::optional<QString> administratorError;
    if (allowAdministrator && !pass.needsAdministrator.isEmpty()) {
        QList<FileUrl> batch;
        for (const Pass::Item& item : std::as_const(pass.needsAdministrator))
            batch.append(item.onDisk);
        administratorError = removeAdministratively(batch, mode);
    }
    account(administratorError, pass, report);
    return report;
}

void Remover::vet(const QList<Leftover>& items, Pass& pass, RemovalReport& report) const {
    for (const Leftover& item : items) {
        pass.sizes.insert(item.url.standardised().path(), item.size);
        if (const std::optional<QString> refusal = m_guardRules.refusal(item.url))
            report.failed.append({item.url, blocked + *refusal});
        else if (itemExists(item.url))
            pass.pending.append(item.url);
        else
            report.removed.append(item.url);
    }
}

void Remover::removeAsUser(Mode mode, bool stopsLaunchJobs, Pass& pass,
                           RemovalReport& report) const {
    const LinkCheck linkCheck(m_guardRules);
    for (const FileUrl& url : std::as_const(pass.pending)) {
        // Gone with an earlier item (the same path listed twice, or a folder listed before its
        // contents): removing it again would prompt for rights and count its bytes twice.
        if (!itemExists(url)) {
            report.removed.append(url);
            continue;
        }
        const std::optional<FileUrl> onDisk = linkCheck.reachedOnDisk(url);
        if (!onDisk) {
            report.failed.append(
                {url, blocked + QStringLiteral("path leads elsewhere through a symbolic link")});
            continue;
        }
        const QString path = onDisk->path();
        if (stopsLaunchJobs && isLaunchAgent(url))
            Platform::bootOutUserAgent(path, m_tools);
        const std::optional<QString> error =
            mode == Mode::trash ? Platform::moveToTrash(path) : Platform::deletePermanently(path);
        if (!error) {
            report.removed.append(url);
            report.freedBytes += pass.sizeOf(url);
            continue;
        }
        pass.errors.insert(url.standardised().path(), *error);
        pass.needsAdministrator.append({url, *onDisk});
    }
}

void Remover::account(const std::optional<QString>& administratorError, const Pass& pass,
                      RemovalReport& report) const {
    for (const auto& [url, onDisk] : pass.needsAdministrator) {
        if (!itemExists(onDisk)) {
            report.removed.append(url);
            report.freedBytes += pass.sizeOf(url);
            continue;
        }
        QString reason = administratorError.value_or(pass.errors.value(url.standardised().path()));
        if (reason.isEmpty())
            reason = QStringLiteral("Could not be removed");
        report.failed.append({url, reason});
    }
}

bool Remover::isLaunchAgent(const FileUrl& url) const {
    const QString path = url.standardised().path();
    const QString agents = QStringLiteral("Library/LaunchAgents");
    return path.startsWith(m_home.appending(agents).path() + u'/') ||
           path.startsWith(m_guardRules.root().appending(agents).path() + u'/');
}

Platform::ProcessResult Remover::run(const QString& tool, const QStringList& arguments) {
    return Platform::runProcess(tool, arguments);
}
