#include "removal/remover.h"

#include "places/folder_access.h"
#include "platform/launch_jobs.h"
#include "removal/administrator_stage.h"
#include "removal/item_removal.h"
#include "removal/item_vetting.h"
#include "removal/removal_monitor.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <numeric>

namespace {

const QString leftInPlace = QStringLiteral("Left in place: the removal was stopped");
const QString stoppedBeforePrompt =
    QStringLiteral("the removal was stopped before the administrator prompt");

} // namespace

// One call to remove, from stage to stage. Paths are keyed standardised, so that two
// spellings of one item are one item.
class Remover::Run {
public:
    Run(const Remover& remover, const RemovalOptions& options);

    void begin(const QList<Leftover>& items);
    void vet(const Leftover& item);
    // Hands the vetted items to the options' `beforeRemoving`.
    void announce() const;
    void removeAsUser();
    // Whether the monitor asked to stop; the administrator stage is then never entered.
    bool isStopped();
    void administer();
    void account();

    RemovalReport report;

private:
    // An item handed in, where the walk reaches it, and which file it must be.
    struct Item {
        Leftover handedIn;
        Verdict verdict;
    };

    void removeOne(const Item& item);
    void needsAdministrator(const Item& item, const QString& reason);
    bool isStillThere(const Item& item) const;
    void fail(const Leftover& item, const QString& reason);
    void markRemoved(const Leftover& item, const std::optional<FilePath>& trashPath = {},
                     const std::optional<FileIdentity>& identity = std::nullopt);
    // Gone before this removal touched it: removed, but its bytes were not freed here.
    void vanished(const Leftover& item) {
        report.items.append(RemovalReport::Item::removed(item.url, item.size, item.category));
    }
    // Every item handed in is finished exactly once, whatever became of it.
    void finished(const FilePath& url);
    static QString key(const FilePath& url) { return url.standardised().path(); }

    const Remover& m_remover;
    RemovalOptions m_options;
    ItemVetting m_vetting;
    ItemRemoval m_removal;
    QHash<QString, qint64> m_sizes;
    QSet<QString> m_counted;
    QList<Item> m_pending;
    // Every item handed in, with the identity the vetting read for those that will be touched.
    QList<Leftover> m_vetted;
    QList<Item> m_needsAdministrator;
    QHash<QString, QString> m_errors;
    // The batch's index of each path handed to the administrator stage.
    QHash<QString, qsizetype> m_batchIndex;
    AdministratorStage::Outcome m_administrator;
};

Remover::Run::Run(const Remover& remover, const RemovalOptions& options)
    : m_remover(remover), m_options(options),
      m_vetting(remover.m_guardRules), m_removal{options.mode,
                                                 remover.trashFor(m_vetting.linkCheck()),
                                                 remover.m_clock()} {}

void Remover::Run::begin(const QList<Leftover>& items) {
    if (!m_options.monitor)
        return;
    const qint64 bytes =
        std::accumulate(items.begin(), items.end(), qint64(0),
                        [](qint64 sum, const Leftover& item) { return sum + item.size; });
    m_options.monitor->begin(items.size(), bytes);
}

void Remover::Run::vet(const Leftover& leftover) {
    m_sizes.insert(key(leftover.url), leftover.size);
    const Verdict verdict = m_vetting.verdict(leftover);
    if (m_options.beforeRemoving) {
        m_vetted.append(leftover);
        m_vetted.last().identity = verdict.mayProceed() ? verdict.identity : std::nullopt;
    }
    if (verdict.mayProceed())
        return m_pending.append({leftover, verdict});
    if (verdict.kind == Verdict::Kind::gone)
        vanished(leftover);
    else
        fail(leftover, verdict.reason);
    finished(leftover.url);
}

void Remover::Run::announce() const {
    if (m_options.beforeRemoving)
        m_options.beforeRemoving(m_vetted);
}

// A stop takes effect between items: the one under way is finished, the rest stay untouched.
void Remover::Run::removeAsUser() {
    for (const Item& item : std::as_const(m_pending)) {
        if (isStopped()) {
            fail(item.handedIn, leftInPlace);
        } else {
            if (m_options.monitor)
                m_options.monitor->beginItem(item.handedIn.url);
            removeOne(item);
        }
        finished(item.handedIn.url);
    }
}

bool Remover::Run::isStopped() {
    report.stopped = report.stopped || (m_options.monitor && m_options.monitor->isStopRequested());
    return report.stopped;
}

void Remover::Run::finished(const FilePath& url) {
    if (m_options.monitor)
        m_options.monitor->finishItem(m_sizes.value(key(url)));
}

void Remover::Run::removeOne(const Item& item) {
    // Gone with an earlier item (the same path listed twice, or a folder listed before its
    // contents): removing it again would prompt for rights and count its bytes twice.
    const ItemPresence presence = ItemPresence::of(item.verdict.encoded);
    if (presence.isGone())
        return vanished(item.handedIn);
    if (!presence.isPresent())
        return presence.error.needsAdministrator() ? needsAdministrator(item, presence.error.reason)
                                                   : fail(item.handedIn, presence.error.reason);
    if (m_options.stopsLaunchJobs && m_remover.isLaunchAgent(item.handedIn.url))
        Platform::bootOutUserAgent(item.verdict.onDisk.path(), m_remover.m_tools);
    QByteArray trashedAs;
    const std::optional<RemovalError> error =
        m_removal.remove(item.verdict.encoded, item.verdict.identity, &trashedAs);
    if (!error)
        markRemoved(item.handedIn,
                    trashedAs.isEmpty() ? std::nullopt
                                        : std::optional(FilePath(QFile::decodeName(trashedAs))),
                    item.verdict.identity);
    else if (error->needsAdministrator())
        needsAdministrator(item, error->reason);
    else
        fail(item.handedIn, error->reason);
}

// Only missing rights are worth a prompt; anything else has failed at once with its reason.
void Remover::Run::needsAdministrator(const Item& item, const QString& reason) {
    m_errors.insert(key(item.handedIn.url), reason);
    m_needsAdministrator.append(item);
}

void Remover::Run::administer() {
    if (m_needsAdministrator.isEmpty())
        return;
    QList<AdministratorStage::Item> batch;
    for (const Item& item : std::as_const(m_needsAdministrator)) {
        const QString path = item.verdict.onDisk.path();
        if (m_batchIndex.contains(path))
            continue;
        m_batchIndex.insert(path, batch.size());
        batch.append({item.verdict.onDisk, item.verdict.identity});
    }
    const SafetyGuard& resolved = m_vetting.linkCheck().resolvedRules();
    const AdministratorStage stage{resolved.home(),  resolved.root(),  m_removal.mode,
                                   m_removal.now,    m_removal.trash,  m_remover.m_tools,
                                   resolved.places().layout};
    if (m_options.monitor)
        m_options.monitor->awaitAdministrator(true);
    m_administrator = stage.run(batch);
    if (m_options.monitor)
        m_options.monitor->awaitAdministrator(false);
}

// Whether the file the item names is still at its place, as far as the user can tell.
bool Remover::Run::isStillThere(const Item& item) const {
    const ItemPresence presence = ItemPresence::of(item.verdict.encoded);
    if (!presence.isPresent())
        return !presence.isGone();
    return !item.verdict.identity || presence.status.identity == *item.verdict.identity;
}

// The administrator stage's word for an item counts only when what the user can see agrees:
// an item it calls removed must be gone from its place (another file there is not it), and
// an item it calls failed stays failed even when its place is empty, since the file may have
// been moved rather than removed. Where the stage says nothing (its prompt was dismissed, or
// a script that reports nothing per item), the item's absence is the only word.
void Remover::Run::account() {
    for (const Item& item : std::as_const(m_needsAdministrator)) {
        const qsizetype index = m_batchIndex.value(item.verdict.onDisk.path(), -1);
        const bool saidRemoved = m_administrator.removed.contains(index);
        const bool saidFailed = m_administrator.reasons.contains(index);
        const bool stillThere = isStillThere(item);
        if ((saidRemoved && !stillThere) ||
            (!saidRemoved && !saidFailed && ItemPresence::of(item.verdict.encoded).isGone())) {
            const auto trashed = m_administrator.trashPaths.constFind(index);
            markRemoved(item.handedIn,
                        trashed == m_administrator.trashPaths.cend()
                            ? std::nullopt
                            : std::optional(FilePath(*trashed)),
                        item.verdict.identity);
            continue;
        }
        const std::optional<QString> whyNotRemoved = report.stopped
                                                         ? std::optional(stoppedBeforePrompt)
                                                         : m_administrator.whyNotRemoved(index);
        fail(item.handedIn,
             AdministratorStage::causeOf(m_errors.value(key(item.handedIn.url)), whyNotRemoved));
    }
}

void Remover::Run::fail(const Leftover& item, const QString& reason) {
    report.items.append(RemovalReport::Item::failed(item.url, reason, item.size, item.category));
}

// Each path's bytes, and its place in the Trash, count once, whichever stage and whichever of
// its spellings removed it.
void Remover::Run::markRemoved(const Leftover& item, const std::optional<FilePath>& trashPath,
                               const std::optional<FileIdentity>& identity) {
    const bool isFirst = !m_counted.contains(key(item.url));
    report.items.append(RemovalReport::Item::removed(item.url, item.size, item.category,
                                                     isFirst ? trashPath : std::nullopt));
    report.items.last().identity = identity;
    if (isFirst)
        report.freedBytes += m_sizes.value(key(item.url));
    m_counted.insert(key(item.url));
}

Remover::Remover(const Places& places, SystemTools tools, Clock clock)
    : m_guardRules(places), m_tools(std::move(tools)), m_clock(std::move(clock)) {}

RemovalReport Remover::remove(const QList<Leftover>& items, const RemovalOptions& options) const {
    Run run(*this, options);
    run.begin(items);
    for (const Leftover& item : items)
        run.vet(item);
    run.announce();
    run.removeAsUser();
    if (options.allowAdministrator && !run.isStopped())
        run.administer();
    run.account();
    return run.report;
}

QList<RemovalPreview> Remover::preview(const QList<Leftover>& items,
                                       const RemovalOptions& options) const {
    const ItemVetting vetting(m_guardRules);
    QList<RemovalPreview> previews;
    previews.reserve(items.size());
    for (const Leftover& item : items)
        previews.append(RemovalPreview::of(vetting.verdict(item), options.allowAdministrator));
    return previews;
}

QString Remover::administratorCommandLine(const QList<FilePath>& urls, Mode mode) const {
    const ItemVetting vetting(m_guardRules);
    QList<AdministratorStage::Item> batch;
    for (const FilePath& url : urls) {
        Leftover named;
        named.url = url;
        const Verdict verdict = vetting.verdict(named);
        batch.append(
            {verdict.mayProceed() ? verdict.onDisk : url.standardised(), verdict.identity});
    }
    const SafetyGuard& resolved = vetting.linkCheck().resolvedRules();
    const AdministratorStage stage{resolved.home(),
                                   resolved.root(),
                                   mode,
                                   m_clock(),
                                   trashFor(vetting.linkCheck()),
                                   m_tools,
                                   resolved.places().layout};
    return stage.commandLine(batch);
}

// Only the user's own places use the Trash the environment names; a tree of its own keeps
// its Trash inside its Home, so that its items never reach the user's real Trash.
Platform::TrashOwner Remover::trashFor(const LinkCheck& linkCheck) const {
    const bool isOwnPlaces =
        m_guardRules.root().path() == u"/" && home() == FolderAccess::realHome();
    return Platform::trashOfCurrentUser(linkCheck.resolvedRules().home().path(), isOwnPlaces);
}

bool Remover::isLaunchAgent(const FilePath& url) const {
    const QString path = url.standardised().path();
    const QString agents = QStringLiteral("Library/LaunchAgents");
    return path.startsWith(home().appending(agents).path() + u'/') ||
           path.startsWith(m_guardRules.root().appending(agents).path() + u'/');
}
