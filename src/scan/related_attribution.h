#pragma once

#include "base/file_path.h"
#include "catalogue/app_identity.h"
#include "catalogue/leftover.h"
#include "catalogue/scan_location.h"
#include "platform/file_system.h"
#include "scan/compared_apps.h"
#include "scan/entry_scope.h"
#include "scan/related_identity.h"

#include <QList>

#include <optional>

// The deeper search's share of a scan: what the exact rules leave alone but the related
// rules attribute to the application. Nothing is claimed that another installed application
// owns by its identifier or exact name, a vendor-wide find yields to another application's
// more specific one, and every find lists the applications the same rule fits as well.
// Holds only read-only state, so entries may be judged on several threads at once.
class RelatedAttribution {
public:
    // `self` already folded for matching; `others` built for the deeper search.
    RelatedAttribution(const AppIdentity& self, OtherApps others);

    // A top-level entry of a location that the exact rules did not attribute, with whatever
    // the deeper search finds below it. Keys are the names folded for matching.
    QList<Leftover> entryLeftovers(const ScanLocation& location,
                                   const FileSystem::DirectoryEntry& entry, const QString& key,
                                   const EntryScope& scope) const;
    // A child of a folder of a nested location that the exact rules did not attribute.
    QList<Leftover> childLeftovers(const ScanLocation& location, const FilePath& folder,
                                   const QString& folderKey,
                                   const FileSystem::DirectoryEntry& child, const QString& key,
                                   const EntryScope& scope) const;

private:
    // Callers first make sure that `mayRelate` holds for the name.
    template <typename Rule>
    QList<Leftover> judged(const ScanLocation& location, const FilePath& url, const QString& key,
                           const EntryScope& scope, Rule rule) const;
    using FileKind = std::optional<MatchKind> (*)(QStringView name, const RelatedIdentity& app);
    // The files of a folder of known purpose, each judged by the rule of that purpose.
    QList<Leftover> filesIn(const ScanLocation& location, const FilePath& folder, FileKind kind,
                            const EntryScope& scope) const;
    bool isClaimedByAnother(const QString& key, const EntryScope& scope) const;

    RelatedIdentity m_self;
    OtherApps m_others;
};
