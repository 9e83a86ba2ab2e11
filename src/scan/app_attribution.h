#pragma once

#include "base/file_path.h"
#include "catalogue/app_identity.h"
#include "catalogue/leftover.h"
#include "catalogue/scan_location.h"
#include "platform/file_system.h"
#include "scan/compared_apps.h"
#include "scan/entry_scope.h"
#include "scan/launch_property_list.h"
#include "scan/related_attribution.h"

#include <QList>

#include <optional>

// Decides, for one entry of a scan location at a time, what belongs to one application.
// Holds only read-only state, so entries may be judged on several threads at once.
class AppAttribution {
public:
    // `others` is built for the deeper search when `search` asks for it.
    AppAttribution(const AppIdentity& identity, OtherApps others, LeftoverSearch search);

    // The entry itself, or the matching children of a nested folder that did not match.
    QList<Leftover> leftoversOf(const ScanLocation& location,
                                const FileSystem::DirectoryEntry& entry,
                                const EntryScope& scope) const;

private:
    template <typename Belongs>
    QList<QString> sharedWith(Belongs belongs, const EntryScope& scope) const;
    // `url()` gives the entry's path, built only when its list has to be read.
    template <typename Url>
    bool launchesInsideBundle(const ScanLocation& location, const Url& url,
                              const EntryScope& scope) const;
    bool mayOwn(const EntryScope::ChildCandidates* candidates, qsizetype child) const;
    QList<Leftover> childLeftovers(const ScanLocation& location, const FilePath& folder,
                                   const QString& folderName, const EntryScope& scope) const;

    AppIdentity m_self;
    LaunchPropertyList m_launchList;
    OtherApps m_others;
    std::optional<RelatedAttribution> m_related;
};
