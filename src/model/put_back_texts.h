#pragma once

#include "removal/journal_entry.h"
#include "removal/put_back_report.h"

#include <QString>

// The window's words for putting back and for the journal's entries.
namespace PutBackTexts {

bool isClean(const PutBackReport& report);
QString heading(const PutBackReport& report);
QString summary(const PutBackReport& report);

// A journal entry as Recent Removals lists it: its applications (or "Removed items"), and
// when it happened with what it did and what of it is still in the Trash.
QString entryTitle(const JournalEntry& entry);
QString entryDetail(const JournalEntry& entry);

} // namespace PutBackTexts
