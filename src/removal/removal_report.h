#pragma once

#include "base/file_path.h"

#include <QList>
#include <QString>

// The outcome of one removal: every item handed in ends up either removed or failed.
struct RemovalReport {
    struct Failure {
        FilePath url; // as it was handed in
        QString reason;

        QString id() const { return url.path(); }

        friend bool operator==(const Failure&, const Failure&) = default;
    };

    QList<FilePath> removed;
    QList<Failure> failed;
    // The recorded sizes of the items this removal made disappear.
    qint64 freedBytes = 0;
    // Whether it was asked to stop before its end; what it left is among `failed`.
    bool stopped = false;

    friend bool operator==(const RemovalReport&, const RemovalReport&) = default;
};

size_t qHash(const RemovalReport::Failure& failure, size_t seed = 0);
size_t qHash(const RemovalReport& report, size_t seed = 0);
