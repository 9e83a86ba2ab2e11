#pragma once

#include "base/file_path.h"
#include "catalogue/app_info.h"
#include "catalogue/leftover.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The choices the window and the command line make the same way: which applications a scan
// compares one with, and which items are checked.

// Every listed application but `selected`, in list order.
QList<AppInfo> otherApps(const QList<AppInfo>& listed, const AppInfo& selected);

// The ids that the default check rule marks: confident matches that no other application shares.
QSet<QString> recommendedIDs(const QList<Leftover>& items);
QSet<QString> allIDs(const QList<Leftover>& items);

// The marks of an earlier result of the same application, kept across a rescan.
struct EarlierChecks {
    QSet<QString> itemIDs;
    QSet<QString> checked;
};

// The marks of a rescan: an item found before keeps the user's mark, a new one takes the
// default rule, and an item no longer found drops out.
QSet<QString> checksAfterRescan(const QList<Leftover>& items, const EarlierChecks& earlier);

// The items whose id is in `ids`, in the order of `items`.
QList<Leftover> itemsWithIDs(const QList<Leftover>& items, const QSet<QString>& ids);

// The applications whose name, or bundle identifier when there is one, contains `search`
// ignoring letter case; all of them when `search` holds nothing but spaces and tabs.
QList<AppInfo> appsMatching(const QList<AppInfo>& apps, const QString& search);
