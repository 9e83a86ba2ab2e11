#pragma once

#include "base/file_path.h"
#include "platform/system_tools.h"
#include "removal/journal_entry.h"
#include "removal/put_back_report.h"

// Puts back what one removal moved to the Trash, with the discipline of the removal itself:
// every item is reached by descriptor without following a link, must still be the file that
// was moved, and never replaces anything at its place. What the user may not put back is
// retried by the administrator helper behind one prompt.
class Restorer {
public:
    Restorer(const FilePath& home, const FilePath& root, SystemTools tools = {});

    // Marks in `entry` what went back, so that a second call finds nothing left to do.
    PutBackReport putBack(JournalEntry& entry, bool allowAdministrator) const;

private:
    class Run;

    FilePath m_home;
    FilePath m_root;
    SystemTools m_tools;
};
