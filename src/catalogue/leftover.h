#pragma once

#include "base/file_path.h"
#include "catalogue/leftover_category.h"
#include "catalogue/match_kind.h"
#include "platform/item_status.h"

#include <QList>
#include <QString>

#include <optional>

// One item on disk that belongs to an application.
struct Leftover {
    FilePath url;
    LeftoverCategory category = LeftoverCategory::application;
    MatchKind match = MatchKind::bundleID;
    qint64 size = 0;
    QList<QString> sharedWith; // display names of other applications it also matches
    bool isSystemLocation = false;
    // The file the path named when the scan found it; the removal touches only that file.
    // Absent for a path no scan has seen (it never existed, or was named by hand).
    std::optional<FileIdentity> identity;
    // The application's own bundle rather than something it left behind: it goes with the
    // leftovers, and alone may be reached through a link (an Applications folder may be one).
    bool isApplicationBundle = false;

    QString id() const { return url.path(); }
    // Why it belongs to the application, in the words of the layout it was found in.
    QString explanation(Layout layout = Layout::macos) const;
    // Confident and owned by this application alone: what "Recommended" checks.
    bool isRecommended() const { return isConfident(match) && sharedWith.isEmpty(); }

    friend bool operator==(const Leftover&, const Leftover&) = default;
};

size_t qHash(const Leftover& leftover, size_t seed = 0);

qint64 totalSize(const QList<Leftover>& items);
