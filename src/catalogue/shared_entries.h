#pragma once

#include "base/file_path.h"
#include "base/xdg_directories.h"

#include <QList>
#include <QString>

#include <optional>

// What every application of a toolkit or the desktop shares, and the user's own folders:
// removing one of them with one application would damage all the others, so the search never
// claims them, nor anything inside them, and the safety guard refuses them.
struct SharedEntry {
    FilePath path;  // a file or folder; with `isPrefix` every name that begins so
    bool isPrefix = false;
    QString reason; // why it is never one application's

    bool covers(const FilePath& standardised) const;
};

namespace SharedEntries {

QList<SharedEntry> of(const XdgDirectories& xdg);

// The entry that covers `standardised` (it or a folder above it), or nothing.
std::optional<SharedEntry> covering(const QList<SharedEntry>& entries,
                                    const FilePath& standardised);

} // namespace SharedEntries
