#pragma once

#include "base/file_path.h"
#include "platform/item_status.h"

#include <QList>
#include <QString>

#include <optional>

// The outcome of one removal: every item handed in ends up either removed or failed.
struct RemovalReport {
    struct Failure {
        FilePath url; // as it was handed in
        QString reason;

        QString id() const { return url.path(); }

        friend bool operator==(const Failure&, const Failure&) = default;
    };

    enum class Outcome { removed, failed };

    // One item as the journal keeps it: enough to find it in the Trash again and to tell
    // whether what lies there is still the file that was moved.
    struct Item {
        FilePath url; // as it was handed in
        Outcome outcome = Outcome::removed;
        QString reason; // when failed
        // The entry in the Trash; nothing when the item was deleted, was gone already or
        // failed.
        std::optional<QString> trashPath;
        // The file as it was vetted; nothing when it could not be examined.
        std::optional<FileIdentity> identity;

        friend bool operator==(const Item&, const Item&) = default;
    };

    QList<FilePath> removed;
    QList<Failure> failed;
    // Every item handed in, in the order their fate was settled.
    QList<Item> items;
    // The recorded sizes of the items this removal made disappear.
    qint64 freedBytes = 0;
    // Whether it was asked to stop before its end; what it left is among `failed`.
    bool stopped = false;
    // The journal entry that records this removal, or why none could be written.
    std::optional<QString> journalID;
    std::optional<QString> journalError;

    // Whether anything of this removal lies in the Trash, so that it could be put back.
    bool hasTrashedItems() const;

    friend bool operator==(const RemovalReport&, const RemovalReport&) = default;
};

size_t qHash(const RemovalReport::Failure& failure, size_t seed = 0);
size_t qHash(const RemovalReport::Item& item, size_t seed = 0);
size_t qHash(const RemovalReport& report, size_t seed = 0);
