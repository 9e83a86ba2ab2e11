/*
 * Holds folder listings and each child's candidates by folder path, so that repeated questions are
 * answered from memory.
 */
#include "scan/entry_scope.h"

#include "scan/sorted_entries.h"

// A miss is read from the disk and not stored; `remember` and `keep` do the storing.
QList<FileSystem::DirectoryEntry> EntryScope::entriesOf(const QString& folder) const {
    const auto known = m_read.constFind(folder);
    return known == m_read.constEnd() ? sortedEntries(folder) : *known;
}

// The reference points into the hash, so a later insertion may invalidate it.
const QList<FileSystem::DirectoryEntry>& EntryScope::remember(const QString& folder) {
    auto known = m_read.find(folder);
    if (known == m_read.end())
        known = m_read.insert(folder, sortedEntries(folder));
    return *known;
}

void EntryScope::keep(const QString& folder, QList<FileSystem::DirectoryEntry> entries) {
    m_read.insert(folder, std::move(entries));
}

void EntryScope::narrowChildren(const QString& folder, ChildCandidates candidates) {
    m_childCandidates.insert(folder, std::move(candidates));
}

const EntryScope::ChildCandidates* EntryScope::childCandidates(const QString& folder) const {
    const auto known = m_childCandidates.constFind(folder);
    return known == m_childCandidates.constEnd() ? nullptr : &*known;
}

EntryScope EntryScope::narrowedTo(const std::vector<qsizetype>* candidates) const {
    EntryScope narrowed = *this;
    narrowed.m_candidates = candidates;
    return narrowed;
}

// For candidates {{0, 2}, {5}}, index 1 leaves application 5 alone. An empty list means no
// application, unlike a null pointer, which means all.
EntryScope EntryScope::belowChild(const ChildCandidates* candidates, qsizetype index) const {
    return candidates ? narrowedTo(&(*candidates)[size_t(index)]) : *this;
}
