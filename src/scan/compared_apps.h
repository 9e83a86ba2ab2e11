#pragma once

#include "catalogue/app_identity.h"
#include "scan/leftover_search.h"
#include "scan/related_identity.h"

#include <QList>

#include <algorithm>
#include <memory>
#include <vector>

// Every compared field of an identity folded once, rather than once per comparison.
AppIdentity foldedIdentity(AppIdentity identity);

// The installed applications as a scan compares entries with them: folded, and with their
// related identities when the deeper search is on. Built once, whether for one application's
// scan or for a pass over all of them, which would otherwise fold every identity once per
// application.
class ComparedApps {
public:
    ComparedApps(const QList<AppIdentity>& identities, LeftoverSearch search);

    qsizetype size() const { return m_identities.size(); }
    const AppIdentity& identity(qsizetype index) const { return m_identities[index]; }
    // Only when built for the deeper search.
    const RelatedIdentity& related(qsizetype index) const { return m_related[index]; }

private:
    QList<AppIdentity> m_identities;
    QList<RelatedIdentity> m_related;
};

// The applications a scan compares one application with: a shared table without the row of
// the application itself, in table order.
class OtherApps {
public:
    explicit OtherApps(std::shared_ptr<const ComparedApps> table, qsizetype self = -1)
        : m_table(std::move(table)), m_self(self) {}

    // Calls `visit(identity, index)` for every other application in order, or only for those
    // of `only` (ascending table indexes) when given; stops early and returns false when
    // `visit` does.
    template <typename Visit>
    bool forEach(Visit visit, const std::vector<qsizetype>* only = nullptr) const {
        const auto visitOther = [&](qsizetype index) {
            return index == m_self || visit(m_table->identity(index), index);
        };
        if (only)
            return std::all_of(only->begin(), only->end(), visitOther);
        for (qsizetype index = 0; index < m_table->size(); ++index) {
            if (!visitOther(index))
                return false;
        }
        return true;
    }
    const ComparedApps& table() const { return *m_table; }
    // The row of the application itself; -1 when it has none.
    qsizetype self() const { return m_self; }

private:
    std::shared_ptr<const ComparedApps> m_table;
    qsizetype m_self;
};
