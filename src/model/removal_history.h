#pragma once

#include "places/places.h"
#include "model/put_back_removal.h"
#include "platform/system_tools.h"
#include "removal/journal_entry.h"
#include "removal/put_back_report.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>
#include <variant>

// The window's view of the journal of removals: the recorded entries, newest first, and
// putting one back. Reading the journal and putting back run on the thread pool on copies;
// every property changes on the main thread.
class RemovalHistory : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<JournalEntry> entries READ entries NOTIFY entriesChanged)
    Q_PROPERTY(bool isPuttingBack READ isPuttingBack NOTIFY isPuttingBackChanged)
    Q_PROPERTY(std::optional<PutBackReport> report READ report WRITE setReport NOTIFY reportChanged)

public:
    // Tests wrap the jobs to decide when each finishes; the window keeps the real ones.
    struct Jobs {
        std::function<QList<JournalEntry>(const Places& places)> load;
        std::function<std::variant<PutBackReport, QString>(const PutBackJob& job)> putBack =
            ::putBackRemoval;
    };

    RemovalHistory(const Places& places, SystemTools tools, QObject* parent = nullptr);

    const QList<JournalEntry>& entries() const { return m_entries; }
    bool isPuttingBack() const { return m_isPuttingBack; }
    const std::optional<PutBackReport>& report() const { return m_report; }
    // The report sheet dismisses the report by setting it absent.
    void setReport(const std::optional<PutBackReport>& report);
    void setJobs(Jobs jobs) { m_jobs = std::move(jobs); }

    // Reads the journal again in the background.
    void reload();
    // Puts back the entry's items in the background and publishes the report; ignored while
    // another put back runs.
    void putBack(const QString& entryID);

Q_SIGNALS:
    void entriesChanged();
    void isPuttingBackChanged();
    void reportChanged();
    // After a put back's report is published: what came back may be an application.
    void putBackFinished();

private:
    void publish(const QString& entryID, const std::variant<PutBackReport, QString>& result);
    void setPuttingBack(bool puttingBack);

    Places m_places;
    SystemTools m_tools;
    Jobs m_jobs;
    QList<JournalEntry> m_entries;
    bool m_isPuttingBack = false;
    std::optional<PutBackReport> m_report;
};
