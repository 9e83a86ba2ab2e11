#pragma once

#include <QString>
#include <QStringList>

// Every entry below `root`, one line each, sorted: its relative path, kind, permission bits,
// owner and a digest of its contents (a link's target for a link), so that two listings
// compare equal only when nothing but time stamps differs. Paths starting with one of
// `skipped` (relative) are left out.
QStringList treeListing(const QString& root, const QStringList& skipped = {});
