#pragma once

#include "catalogue/app_identity.h"
#include "scan/needle_table.h"
#include "scan/related_identity.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

// Which applications may own a name, so that a pass over every application judges an entry
// only against the few that could claim it. A rule attributes a name to an application only
// when the name holds one of the texts that name the application itself (its identifier, a
// helper's, its names, its executable's name, what the deeper search derives from them), or
// when a vendor rule claims it for every product of the vendor alike.
class CandidateIndex {
public:
    // Identities folded for matching; `related` is empty for the exact rules alone, else
    // holds the related identity of each.
    CandidateIndex(const QList<AppIdentity>& folded, const QList<RelatedIdentity>& related);

    // Adds every application that a rule could attribute `text` (folded) to.
    void collect(QStringView text, std::vector<qsizetype>& apps) const;
    // Adds the applications whose identifier holds `word` as a component after the first:
    // the deeper search looks into a folder of that name; false when there are none.
    bool collectByIdentifierWord(const QString& word, std::vector<qsizetype>& apps) const;
    // Adds the applications whose bundle holds `program`.
    void collectByProgram(const QString& program, std::vector<qsizetype>& apps) const;

private:
    void addRelated(const RelatedIdentity& related, qsizetype app);

    struct Vendor {
        QString prefix;
        QString word;
        QList<qsizetype> apps;
    };
    NeedleTable m_ownNeedles;    // to applications
    NeedleTable m_vendorNeedles; // to vendors
    QList<Vendor> m_vendors;
    QHash<QString, QList<qsizetype>> m_identifierWords;
    QHash<QString, QList<qsizetype>> m_bundles;
};
