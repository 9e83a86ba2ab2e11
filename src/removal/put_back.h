#pragma once

#include "places/places.h"
#include "platform/system_tools.h"
#include "removal/journal_entry.h"
#include "removal/put_back_report.h"

// Puts back what one removal moved to the Trash, with the discipline of the removal itself:
// every item is reached by descriptor without following a link, must still be the file that
// was moved, and never replaces anything at its place. What the user may not put back is
// retried by the administrator helper behind one prompt.
class Restorer {
public:
    explicit Restorer(const Places& places, SystemTools tools = {});

    // Marks in `entry` what went back, so that a second call finds nothing left to do.
    PutBackReport putBack(JournalEntry& entry, bool allowAdministrator) const;

private:
    class Run;

    std::optional<FilePath> whereInTrash(const RemovalReport::Item& item) const;

    Places m_places;
    SystemTools m_tools;
};
