#pragma once

#include "base/file_path.h"
#include "removal/removal_report.h"

#include <QList>
#include <QString>

#include <optional>

// What putting back one removal did: every item that was in the Trash either went back to its
// place or failed with its reason. When there was nothing to put back, it says why.
struct PutBackReport {
    QString entryID;
    QList<FilePath> restored;
    QList<RemovalReport::Failure> failed;
    std::optional<QString> nothingToPutBack;
    // Why the journal could not note what went back, when it could not.
    std::optional<QString> journalError;

    friend bool operator==(const PutBackReport&, const PutBackReport&) = default;
};
