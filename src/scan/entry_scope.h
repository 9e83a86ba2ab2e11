#pragma once

#include "platform/file_system.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

// What a scan knows about the entry of a location it judges. One application's scan reads
// every folder below the entry from the disk as it needs it and compares with every other
// application; a pass over all applications reads each folder once for all of them and names
// the few applications that could own anything below the entry, so that only those are
// compared.
class EntryScope {
public:
    EntryScope() = default;
    // `candidates`, ascending, must hold every application that a rule could attribute a
    // name below the entry to; it is read, not copied.
    explicit EntryScope(const std::vector<qsizetype>* candidates) : m_candidates(candidates) {}

    // The folder's entries in code-point order; none when it cannot be listed.
    QList<FileSystem::DirectoryEntry> entriesOf(const QString& folder) const;
    // Reads the folder now and keeps its listing for `entriesOf`.
    const QList<FileSystem::DirectoryEntry>& remember(const QString& folder);
    // Keeps a listing read elsewhere, as `sortedEntries` gives it, for `entriesOf`.
    void keep(const QString& folder, QList<FileSystem::DirectoryEntry> entries);

    // Every application when nothing narrows them.
    const std::vector<qsizetype>* candidates() const { return m_candidates; }
    // The same folders, with only `candidates` (which must outlive it) as the applications that
    // could own anything: what lies below one child of a folder needs comparing only with the
    // few that could own that child, not with every candidate of the entry.
    EntryScope narrowedTo(const std::vector<qsizetype>* candidates) const;

    // For each child of a remembered folder, in listing order, the applications (ascending)
    // that could own anything at or below it: a folder of a crash reporter holds a report of
    // every product, and each needs judging only for its own.
    using ChildCandidates = std::vector<std::vector<qsizetype>>;
    void narrowChildren(const QString& folder, ChildCandidates candidates);
    // Nothing when the children of the folder are not narrowed.
    const ChildCandidates* childCandidates(const QString& folder) const;
    // What is known below the child at `index` of a folder whose children are `candidates`
    // (as `childCandidates` gave them): this scope itself when they are not narrowed.
    EntryScope belowChild(const ChildCandidates* candidates, qsizetype index) const;

    // The programs the entry, a launch property list, starts, once read for every
    // application at once; nothing when it was not read.
    const std::optional<QList<QString>>& launchPrograms() const { return m_launchPrograms; }
    void rememberLaunchPrograms(QList<QString> programs) { m_launchPrograms = std::move(programs); }

private:
    QHash<QString, QList<FileSystem::DirectoryEntry>> m_read;
    std::optional<QList<QString>> m_launchPrograms;
    QHash<QString, ChildCandidates> m_childCandidates;
    const std::vector<qsizetype>* m_candidates = nullptr;
};
