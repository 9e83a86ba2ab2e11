/*
 * Moves the items of one journal entry from the Trash back to their original places. Each item is
 * first tried with the user's own rights; those that fail for lack of them wait and go in one
 * batch to the administrator helper through pkexec. The user pass must come before the
 * administrator stage, which settles and empties the list that the pass fills. Successes are also
 * marked in the caller's entry, which is changed in memory and not saved here.
 */
#include "removal/put_back.h"

#include "places/folder_access.h"
#include "platform/administrator_prompt.h"
#include "platform/process_runner.h"
#include "platform/system_calls.h"
#include "platform/trash.h"
#include "platform/trash_put_back.h"
#include "platform/user_database.h"
#include "removal/administrator_put_back_protocol.h"
#include "removal/administrator_stage.h"

#include <QFile>

#include <algorithm>

namespace {

// Returns nothing when there is work to do. With no item left in the Trash, the marks of earlier
// restores tell a removal already undone from one that put nothing there.
std::optional<QString> whyNothingToPutBack(const JournalEntry& entry,
                                           const QList<RemovalReport::Item>& inTrash) {
    if (entry.mode == RemovalMode::permanent)
        return QStringLiteral("This removal deleted its items permanently: there is nothing to "
                              "put back.");
    if (!inTrash.isEmpty())
        return std::nullopt;
    if (!entry.putBack.isEmpty())
        return QStringLiteral("Everything this removal moved to the Trash has been put back "
                              "already.");
    return QStringLiteral("Nothing of this removal went to the Trash.");
}

// Folders before what they held, so that an item comes back into its restored folder.
QList<RemovalReport::Item> outermostFirst(QList<RemovalReport::Item> items) {
    // A folder's path is shorter than that of anything inside it, so length alone gives the order:
    // /a/b with 4 characters comes before /a/b/c with 6. Paths of equal length keep their order.
    std::stable_sort(
        items.begin(), items.end(), [](const RemovalReport::Item& a, const RemovalReport::Item& b) {
            return a.url.standardised().path().size() < b.url.standardised().path().size();
        });
    return items;
}

} // namespace

// The state of one call to putBack. It holds references to the restorer and the entry, so it must
// not outlive either.
class Restorer::Run {
public:
    Run(const Restorer& restorer, JournalEntry& entry) : m_restorer(restorer), m_entry(entry) {
        m_report.entryID = entry.id;
    }

    void putBackAsUser(const RemovalReport::Item& item);
    void administer(bool allowed);
    PutBackReport finish();

    void failed(const FilePath& url, const QString& reason) {
        m_report.failed.append({url, reason});
    }

private:
    void restored(const FilePath& url);

    const Restorer& m_restorer;
    JournalEntry& m_entry;
    PutBackReport m_report;
    QList<RemovalReport::Item> m_needsAdministrator;
    // Keyed by the standardised original path. These reasons are what the report gives when the
    // administrator stage is not allowed or says nothing about an item.
    QHash<QString, QString> m_userErrors;
};

// The item must have its trashPath set, since it is dereferenced here without a test; putBack sees
// to that.
void Restorer::Run::putBackAsUser(const RemovalReport::Item& item) {
    const FilePath original = item.url.standardised();
    const std::optional<QByteArray> originalPath = SystemCalls::encodedPath(original.path());
    const std::optional<QByteArray> trashPath = SystemCalls::encodedPath(item.trashPath->path());
    const std::optional<QByteArray> home =
        SystemCalls::encodedPath(m_restorer.m_places.home.path());
    // The name in the Trash alone does not show that the file there is the one that was moved, so
    // an item without a recorded identity is not tried.
    if (!item.identity)
        return failed(item.url, QStringLiteral("which file went to the Trash was not recorded"));
    if (!originalPath || !trashPath || !home)
        return failed(item.url, QStringLiteral("path names no file exactly"));
    const Platform::PutBackRequest request{
        *trashPath, *item.identity, *originalPath, *home, Platform::invokingUser().user, false};
    const std::optional<RemovalError> error = Platform::putBackFromTrash(request);
    if (!error)
        return restored(item.url);
    if (!error->needsAdministrator())
        return failed(item.url, error->reason);
    // Nothing is reported yet: the item is in neither list of the report until administer settles
    // it.
    m_userErrors.insert(original.path(), error->reason);
    m_needsAdministrator.append(item);
}

// The helper judges every item again as root, so nothing here is taken on trust.
void Restorer::Run::administer(bool allowed) {
    // Without permission for the prompt, the waiting items fail with the reasons the user pass
    // met.
    if (!allowed) {
        for (const RemovalReport::Item& item : std::as_const(m_needsAdministrator))
            failed(item.url, m_userErrors.value(item.url.standardised().path()));
        return m_needsAdministrator.clear();
    }
    // Returning here spares the user a prompt when nothing needs the helper.
    if (m_needsAdministrator.isEmpty())
        return;
    // The check comes before pkexec runs, so a helper with a problem is not started, and all
    // waiting items fail with that problem joined to their own.
    if (const std::optional<QString> problem =
            Platform::untrustedHelper(m_restorer.m_tools.administratorHelper)) {
        for (const RemovalReport::Item& item : std::as_const(m_needsAdministrator))
            failed(item.url, AdministratorStage::causeOf(
                                 m_userErrors.value(item.url.standardised().path()), problem));
        return m_needsAdministrator.clear();
    }
    AdministratorPutBackProtocol::Request request{
        m_restorer.m_places.home.path(), m_restorer.m_places.root.path(), {}};
    // The answer refers to items by index, so the request must keep the order of
    // m_needsAdministrator. The empty identity is not reached from here, as putBackAsUser turns
    // away items without one.
    for (const RemovalReport::Item& item : std::as_const(m_needsAdministrator))
        request.items.append({item.trashPath->path(), item.url.standardised().path(),
                              item.identity.value_or(FileIdentity{})});
    const SystemTools& tools = m_restorer.m_tools;
    const Platform::ProcessResult result =
        Platform::run(tools.pkexec, QStringList{tools.administratorHelper} +
                                        AdministratorPutBackProtocol::arguments(request));
    const std::optional<QString> batchError =
        AdministratorStage::errorOf(Platform::promptOutcomeOfPkexec(result), result);
    // After a batch error the output is not parsed; the empty answer makes every item below fail
    // with that error.
    const AdministratorPutBackProtocol::Answer answer =
        batchError ? AdministratorPutBackProtocol::Answer{}
                   : AdministratorPutBackProtocol::parseAnswer(result.output, request.items.size());
    // A batch error outranks the helper's reason, which outranks the user's error. If the answer
    // restores index 0 and gives a reason for 1, then item 0 is restored, 1 fails with that reason
    // and 2 with the error of the user pass.
    for (qsizetype index = 0; index < m_needsAdministrator.size(); ++index) {
        const RemovalReport::Item& item = m_needsAdministrator[index];
        if (answer.restored.contains(index))
            restored(item.url);
        else
            failed(item.url, batchError.value_or(answer.reasons.value(
                                 index, m_userErrors.value(item.url.standardised().path()))));
    }
    m_needsAdministrator.clear();
}

// Report and entry are updated together, for both stages. The mark uses the path as the item holds
// it, not its standardised form.
void Restorer::Run::restored(const FilePath& url) {
    m_report.restored.append(url);
    m_entry.putBack.insert(url.path());
}

PutBackReport Restorer::Run::finish() {
    return m_report;
}

Restorer::Restorer(const Places& places, SystemTools tools)
    : m_places(places), m_tools(std::move(tools)) {}

// A removal that ended before it said where its items went left them in the Trash the
// removal uses, the administrator stage's included, under names the Trash chose.
std::optional<FilePath> Restorer::whereInTrash(const RemovalReport::Item& item) const {
    // A recorded place is used as it stands. Without an identity there is nothing to search by, so
    // the result stays empty.
    if (item.trashPath || !item.identity)
        return item.trashPath;
    // True only for the real root together with the Home folder of the user database; a prepared
    // tree or another Home is not the user's own.
    const bool isOwnPlaces =
        m_places.root.path() == u"/" && m_places.home == FolderAccess::realHome();
    const Platform::TrashOwner trash =
        Platform::trashOfCurrentUser(m_places.home.path(), isOwnPlaces);
    const std::optional<QByteArray> found = Platform::findInTrash(trash.homeTrash, *item.identity);
    return found ? std::optional(FilePath(QFile::decodeName(*found))) : std::nullopt;
}

PutBackReport Restorer::putBack(JournalEntry& entry, bool allowAdministrator) const {
    // The list is taken before the run starts to mark the entry, so the marks do not change what
    // is being walked.
    const QList<RemovalReport::Item> inTrash = outermostFirst(entry.itemsInTrash());
    Run run(*this, entry);
    if (const std::optional<QString> why = whyNothingToPutBack(entry, inTrash)) {
        PutBackReport report = run.finish();
        report.nothingToPutBack = why;
        return report;
    }
    // A copy, because the place found in the Trash is filled in for this run and not written to
    // the entry.
    for (RemovalReport::Item item : inTrash) {
        item.trashPath = whereInTrash(item);
        if (item.trashPath)
            run.putBackAsUser(item);
        else
            run.failed(item.url, QStringLiteral("is not in the Trash"));
    }
    // Called even when the administrator is not allowed, since this is what turns the waiting
    // items into reported failures.
    run.administer(allowAdministrator);
    return run.finish();
}
