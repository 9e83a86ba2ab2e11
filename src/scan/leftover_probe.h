#pragma once

#include "base/file_path.h"
#include "catalogue/leftover.h"
#include "platform/size_walk.h"

#include <QHash>
#include <QList>
#include <QString>

#include <mutex>
#include <optional>

// Reads what a scan records of each item it finds, from the moment the item is found: the
// identity of the file, and, when sizes are asked for, its size, a folder's walk starting
// at once on the helper threads while the search goes on. A path found several times (by
// several applications or several rules) is read once.
class LeftoverProbe {
public:
    explicit LeftoverProbe(bool computeSizes) : m_computesSizes(computeSizes) {}

    // May be called from several threads at once.
    void found(const FilePath& url);
    // Gives every leftover of the lists the identity and size read for its path, once every
    // walk started for them is done; the paths not found before are read now, together.
    void apply(const QList<QList<Leftover>*>& lists);

private:
    struct Reading {
        std::optional<FileIdentity> identity;
        qint64 size = 0;
        qsizetype walked = -1; // the index of the folder's total in the walk
    };

    Reading read(const FilePath& url);

    const bool m_computesSizes;
    SizeWalk::Measurement m_walk;
    std::mutex m_mutex;
    QHash<QString, Reading> m_readings;
};
