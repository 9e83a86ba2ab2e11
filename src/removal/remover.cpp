#include "removal/remover.h"

#include "platform/launch_jobs.h"
#include "platform/system_calls.h"
#include "removal/administrator_stage.h"
#include "removal/item_removal.h"
#include "removal/link_check.h"

#include <QHash>
#include <QSet>

namespace {

const QString blocked = QStringLiteral("Blocked by safety rules: ");

} // namespace

// One call to remove, from stage to stage. Paths are keyed standardised, so that two
// spellings of one item are one item.
class Remover::Run {
public:
    Run(const Remover& remover, Mode mode);

    void vet(const Leftover& item);
    void removeAsUser(bool stopsLaunchJobs);
    void administer();
    void account();

    RemovalReport report;

private:
    // An item handed in, where the walk reaches it, and which file it was when vetted.
    struct Item {
        FilePath url;
        FilePath onDisk;
        QByteArray encoded;
        FileIdentity identity;
    };

    void removeOne(const Item& item, bool stopsLaunchJobs);
    void unreachable(const Item& item, const RemovalError& error);
    void fail(const FilePath& url, const QString& reason) { report.failed.append({url, reason}); }
    void markRemoved(const FilePath& url);
    static QString key(const FilePath& url) { return url.standardised().path(); }

    const Remover& m_remover;
    LinkCheck m_linkCheck;
    ItemRemoval m_removal;
    QHash<QString, qint64> m_sizes;
    QSet<QString> m_counted;
    QList<Item> m_pending;
    QList<Item> m_needsAdministrator;
    QHash<QString, QString> m_errors;
    AdministratorStage::Outcome m_administrator;
};

Remover::Run::Run(const Remover& remover, Mode mode)
    : m_remover(remover),
      m_linkCheck(remover.m_guardRules), m_removal{mode,
                                                   Platform::trashOfCurrentUser(
                                                       m_linkCheck.resolvedRules().home().path()),
                                                   remover.m_clock()} {}

void Remover::Run::vet(const Leftover& leftover) {
    m_sizes.insert(key(leftover.url), leftover.size);
    if (const std::optional<QString> refusal = m_remover.m_guardRules.refusal(leftover.url))
        return fail(leftover.url, blocked + *refusal);
    const std::optional<FilePath> onDisk =
        m_linkCheck.reachedOnDisk(leftover.url, leftover.isApplicationBundle);
    if (!onDisk)
        return fail(leftover.url,
                    blocked + QStringLiteral("path leads elsewhere through a symbolic link"));
    const std::optional<QByteArray> encoded = SystemCalls::encodedPath(onDisk->path());
    if (!encoded)
        return fail(leftover.url, blocked + QStringLiteral("path names no file exactly"));
    const Item item{leftover.url, *onDisk, *encoded, {}};
    const ItemPresence presence = ItemPresence::of(item.encoded);
    if (presence.isGone())
        report.removed.append(item.url);
    else if (!presence.isPresent())
        unreachable(item, presence.error);
    else
        m_pending.append({item.url, item.onDisk, item.encoded, presence.status.identity});
}

void Remover::Run::removeAsUser(bool stopsLaunchJobs) {
    for (const Item& item : std::as_const(m_pending))
        removeOne(item, stopsLaunchJobs);
}

void Remover::Run::removeOne(const Item& item, bool stopsLaunchJobs) {
    // Gone with an earlier item (the same path listed twice, or a folder listed before its
    // contents): removing it again would prompt for rights and count its bytes twice.
    const ItemPresence presence = ItemPresence::of(item.encoded);
    if (presence.isGone())
        return report.removed.append(item.url);
    if (!presence.isPresent())
        return unreachable(item, presence.error);
    if (stopsLaunchJobs && m_remover.isLaunchAgent(item.url))
        Platform::bootOutUserAgent(item.onDisk.path(), m_remover.m_tools);
    const std::optional<RemovalError> error = m_removal.remove(item.encoded, item.identity);
    if (!error)
        markRemoved(item.url);
    else if (error->needsAdministrator())
        unreachable(item, *error);
    else
        fail(item.url, error->reason);
}

// Only missing rights are worth a prompt; anything else fails at once with its reason.
void Remover::Run::unreachable(const Item& item, const RemovalError& error) {
    if (!error.needsAdministrator())
        return fail(item.url, error.reason);
    m_errors.insert(key(item.url), error.reason);
    m_needsAdministrator.append(item);
}

void Remover::Run::administer() {
    if (m_needsAdministrator.isEmpty())
        return;
    QList<FilePath> batch;
    QSet<QString> inBatch;
    for (const Item& item : std::as_const(m_needsAdministrator)) {
        if (!inBatch.contains(item.onDisk.path()))
            batch.append(item.onDisk);
        inBatch.insert(item.onDisk.path());
    }
    const SafetyGuard& resolved = m_linkCheck.resolvedRules();
    const AdministratorStage stage{resolved.home(), resolved.root(), m_removal.mode,
                                   m_removal.now,   m_removal.trash, m_remover.m_tools};
    m_administrator = stage.run(batch);
}

// What the administrator stage removed is judged by looking, as the user, except where the
// user cannot look: there the stage's own word for the item counts.
void Remover::Run::account() {
    for (const Item& item : std::as_const(m_needsAdministrator)) {
        const ItemPresence presence = ItemPresence::of(item.encoded);
        if (presence.isGone() ||
            (!presence.isPresent() && m_administrator.removed.contains(item.onDisk.path()))) {
            markRemoved(item.url);
            continue;
        }
        QString reason = m_administrator.error.value_or(
            m_administrator.reasons.value(item.onDisk.path(), m_errors.value(key(item.url))));
        if (reason.isEmpty())
            reason = QStringLiteral("Could not be removed");
        fail(item.url, reason);
    }
}

// Each path's bytes count once, whichever stage and whichever of its spellings removed it.
void Remover::Run::markRemoved(const FilePath& url) {
    report.removed.append(url);
    if (!m_counted.contains(key(url)))
        report.freedBytes += m_sizes.value(key(url));
    m_counted.insert(key(url));
}

Remover::Remover(const Places& places, SystemTools tools, Clock clock)
    : m_guardRules(places), m_tools(std::move(tools)), m_clock(std::move(clock)) {}

RemovalReport Remover::remove(const QList<Leftover>& items, Mode mode, bool allowAdministrator,
                              bool stopsLaunchJobs) const {
    Run run(*this, mode);
    for (const Leftover& item : items)
        run.vet(item);
    run.removeAsUser(stopsLaunchJobs);
    if (allowAdministrator)
        run.administer();
    run.account();
    return run.report;
}

QString Remover::administratorCommandLine(const QList<FilePath>& urls, Mode mode) const {
    const LinkCheck linkCheck(m_guardRules);
    const SafetyGuard& resolved = linkCheck.resolvedRules();
    QList<FilePath> standardised;
    for (const FilePath& url : urls)
        standardised.append(url.standardised());
    const AdministratorStage stage{resolved.home(),
                                   resolved.root(),
                                   mode,
                                   m_clock(),
                                   Platform::trashOfCurrentUser(resolved.home().path()),
                                   m_tools};
    return stage.commandLine(standardised);
}

bool Remover::isLaunchAgent(const FilePath& url) const {
    const QString path = url.standardised().path();
    const QString agents = QStringLiteral("Library/LaunchAgents");
    return path.startsWith(home().appending(agents).path() + u'/') ||
           path.startsWith(m_guardRules.root().appending(agents).path() + u'/');
}
