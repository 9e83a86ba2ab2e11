#pragma once

#include "base/file_path.h"
#include "catalogue/app_identity.h"
#include "catalogue/leftover.h"
#include "catalogue/scan_location.h"
#include "catalogue/shared_entries.h"
#include "platform/file_system.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

// Decides what of the XDG folders belongs to one application: entries named for its
// identifier or its names in the forms Linux programs write ("foo", "foo.conf", "foorc", a
// dot-folder in the Home), Flatpak and snap folders by the exact identifier, and desktop
// entries, service units and icons by what they run or are named for. What the desktop's
// applications share is never claimed. Holds only read-only state, so entries may be judged
// on several threads at once. Identities come in folded for matching.
class XdgAttribution {
public:
    XdgAttribution(AppIdentity self, QList<AppIdentity> others, QList<SharedEntry> shared,
                   const QList<ScanLocation>& locations);

    QList<Leftover> leftoversOf(const ScanLocation& location,
                                const FileSystem::DirectoryEntry& entry) const;

private:
    // One identity with what its files are recognised by.
    struct Candidate {
        AppIdentity identity;
        // What an AppImage's integration tool prefixes to the entries and icons it writes.
        QString integrationPrefix;
    };
    // What a desktop entry or a service unit starts.
    struct Launch {
        QString program;     // as written: an absolute path or a name
        QString programName; // its file name, folded
    };

    std::optional<MatchKind> kindOf(const QString& key, const ScanLocation& location,
                                    const Candidate& candidate, const Launch* launch) const;
    std::optional<MatchKind> childKindOf(const QString& child, const QString& joined,
                                         const Candidate& candidate) const;
    QList<QString> sharers(const std::function<bool(const Candidate&)>& belongs) const;
    bool isNeverClaimed(const FilePath& url) const;
    QList<Leftover> childLeftovers(const ScanLocation& location, const FilePath& folder,
                                   const QString& folderName) const;

    QList<Candidate> m_candidates; // the application first, then the others
    QList<SharedEntry> m_shared;
    QSet<QString> m_locationFolders; // the table's folders and every folder above one
};
