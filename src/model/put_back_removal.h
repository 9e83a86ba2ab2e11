#pragma once

#include "places/places.h"
#include "platform/system_tools.h"
#include "removal/put_back_report.h"

#include <QString>

#include <variant>

// Everything one put back needs, copied when it was asked for.
struct PutBackJob {
    QString entryID;
    Places places;
    SystemTools tools;
    bool allowAdministrator = true;
};

// Puts back what the journal entry's removal moved to the Trash and records in the entry what
// went back. Blocks on the disk and the administrator prompt; runs off the main thread. The
// report, or why there is none (an id the journal does not hold).
std::variant<PutBackReport, QString> putBackRemoval(const PutBackJob& job);
