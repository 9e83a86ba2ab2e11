#pragma once

#include "catalogue/leftover.h"

#include <QList>
#include <QStringList>

// Paths named on the command line as the items a removal would be handed, each judged
// exactly as written, measured first; a path that names a bundle is the application itself,
// which alone may be reached through a link.
QList<Leftover> namedItems(const QStringList& paths);
