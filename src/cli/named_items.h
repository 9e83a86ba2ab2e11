#pragma once

#include "catalogue/leftover.h"
#include "removal/removal_report.h"

#include <QList>
#include <QStringList>

#include <optional>

// Paths named on the command line as the items a removal would be handed, each judged
// exactly as written: measured, and with the identity of what is there now, before the
// question is asked, so that what stands there afterwards is not touched. A path counts as
// the application only when it is a bundle (a folder holding Contents/Info.plist): a cache
// folder that merely ends in ".app" is an item like any other and is not reached through a
// link.
QList<Leftover> namedItems(const QStringList& paths);

// Why a named bundle is never removed (one of the system's or Ornivex's own, which
// `uninstall` never offers), or nothing.
std::optional<QString> protectedBundleRefusal(const Leftover& item);

// Splits off the bundles that are never removed, failed with the reason why.
QList<RemovalReport::Item> takeProtectedBundles(QList<Leftover>& items);
