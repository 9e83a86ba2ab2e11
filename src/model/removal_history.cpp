/*
 * Reads the journal and puts entries back as thread pool jobs, whose results `whenFinished` hands
 * to lambdas that store them and emit the change. A put back raises the busy flag, runs its job,
 * goes through `publish` and ends in a reload, so the entries shown follow the journal after it.
 */
#include "model/removal_history.h"

#include "model/when_finished.h"
#include "removal/removal_journal.h"

#include <QtConcurrent/QtConcurrentRun>

RemovalHistory::RemovalHistory(const Places& places, SystemTools tools, QObject* parent)
    : QObject(parent), m_places(places), m_tools(std::move(tools)) {
    // `Jobs` gives `putBack` a default but `load` none, so it is filled here; whoever calls
    // `setJobs` replaces both.
    m_jobs.load = [](const Places& places) { return RemovalJournal::of(places).entries(); };
}

void RemovalHistory::setReport(const std::optional<PutBackReport>& report) {
    if (m_report == report)
        return;
    m_report = report;
    Q_EMIT reportChanged();
}

void RemovalHistory::reload() {
    whenFinished(this, QtConcurrent::run(m_jobs.load, m_places),
                 [this](const QList<JournalEntry>& entries) {
                     if (m_entries == entries)
                         return;
                     m_entries = entries;
                     Q_EMIT entriesChanged();
                 });
}

void RemovalHistory::putBack(const QString& entryID) {
    if (m_isPuttingBack)
        return;
    setPuttingBack(true);
    const PutBackJob job{entryID, m_places, m_tools, true};
    whenFinished(this, QtConcurrent::run(m_jobs.putBack, job),
                 [this, entryID](const std::variant<PutBackReport, QString>& result) {
                     publish(entryID, result);
                 });
}

void RemovalHistory::publish(const QString& entryID,
                             const std::variant<PutBackReport, QString>& result) {
    // Lowered before the two signals below, so that a slot answering either can start another put
    // back instead of having it ignored.
    setPuttingBack(false);
    PutBackReport report;
    // A text result is wrapped in a report for the same entry, so readers handle one type.
    if (const auto* done = std::get_if<PutBackReport>(&result))
        report = *done;
    else
        report = PutBackReport{entryID, {}, {}, std::get<QString>(result), std::nullopt};
    // Announced even when it equals the last one: it is the outcome of another put back.
    m_report = report;
    Q_EMIT reportChanged();
    Q_EMIT putBackFinished();
    reload();
}

void RemovalHistory::setPuttingBack(bool puttingBack) {
    if (m_isPuttingBack == puttingBack)
        return;
    m_isPuttingBack = puttingBack;
    Q_EMIT isPuttingBackChanged();
}
