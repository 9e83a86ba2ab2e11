#pragma once

#include "platform/file_system.h"

#include <QHash>
#include <QList>
#include <QString>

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

    // Every application when nothing narrows them.
    const std::vector<qsizetype>* candidates() const { return m_candidates; }

    // For each child of a remembered folder, in listing order, the applications (ascending)
    // that could own anything at or below it: a folder of a crash reporter holds a report of
    // every product, and each needs judging only for its own.
    using ChildCandidates = std::vector<std::vector<qsizetype>>;
    void narrowChildren(const QString& folder, ChildCandidates candidates);
    // Nothing when the children of the folder are not narrowed.
    const ChildCandidates* childCandidates(const QString& folder) const;

private:
    QHash<QString, QList<FileSystem::DirectoryEntry>> m_read;
    QHash<QString, ChildCandidates> m_childCandidates;
    const std::vector<qsizetype>* m_candidates = nullptr;
};
