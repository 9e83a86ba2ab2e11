#pragma once

#include "base/file_path.h"
#include "catalogue/leftover_category.h"
#include "platform/item_status.h"
#include "removal/installer_step.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The outcome of one removal: every item handed in ends up either removed or failed.
struct RemovalReport {
    enum class Outcome { removed, failed };

    // What became of one item, with what a person or a script needs to find it again.
    struct Item {
        FilePath url;    // as it was handed in
        qint64 size = 0; // as the scan recorded it
        LeftoverCategory category = LeftoverCategory::application;
        Outcome outcome = Outcome::removed;
        QString reason; // why it is still there; empty when removed
        // Where the Trash put it; nothing when it was deleted, had already gone, or failed.
        std::optional<FilePath> trashPath;
        // The file that was vetted and moved, so that what lies in the Trash later can be
        // told from something put in its place; nothing when it could not be examined.
        std::optional<FileIdentity> identity;

        static Item removed(const FilePath& url, qint64 size = 0, LeftoverCategory category = {},
                            const std::optional<FilePath>& trashPath = std::nullopt) {
            return {url, size, category, Outcome::removed, {}, trashPath, std::nullopt};
        }
        static Item failed(const FilePath& url, const QString& reason, qint64 size = 0,
                           LeftoverCategory category = {}) {
            return {url, size, category, Outcome::failed, reason, std::nullopt, std::nullopt};
        }

        QString id() const { return url.path(); }
        bool isRemoved() const { return outcome == Outcome::removed; }

        friend bool operator==(const Item&, const Item&) = default;
    };

    // A failed item as the report view lists it.
    struct Failure {
        FilePath url; // as it was handed in
        QString reason;

        QString id() const { return url.path(); }

        friend bool operator==(const Failure&, const Failure&) = default;
    };

    // In the order their outcome was decided: refused and vanished items first, then those
    // removed or failed as the user, then those the administrator stage was asked to remove.
    QList<Item> items;
    // The recorded sizes of the items this removal made disappear, each path counted once.
    qint64 freedBytes = 0;
    // Whether it was asked to stop before its end; what it left is among `failed`.
    bool stopped = false;
    // The applications that did not quit when asked and were ended by force before the
    // removal began, by name.
    QStringList forcedToQuit;
    // An application removed by what installed it, before any item was touched.
    struct InstallerRun {
        QString appID; // as `AppInfo::id` gives it
        InstallerStep step;

        friend bool operator==(const InstallerRun&, const InstallerRun&) = default;
    };
    // One per application that has an installer, in the order they ran; the last one is the
    // one that stopped the removal when an application was not removed.
    QList<InstallerRun> installers;
    // The journal entry that records this removal, or why none could be written.
    std::optional<QString> journalID;
    std::optional<QString> journalError;

    // Whether anything of this removal lies in the Trash, so that it could be put back.
    bool hasTrashedItems() const;
    // The step of the last installer that ran; nothing when none did.
    std::optional<InstallerStep> installer() const;
    // The installer's step for one application; nothing when it had none.
    std::optional<InstallerStep> installerOf(const QString& appID) const;

    // The removed and the failed items, each in the order of `items`.
    QList<FilePath> removed() const;
    QList<Failure> failed() const;

    friend bool operator==(const RemovalReport&, const RemovalReport&) = default;
};

QString rawValue(RemovalReport::Outcome outcome);

size_t qHash(const RemovalReport::Item& item, size_t seed = 0);
size_t qHash(const RemovalReport::Failure& failure, size_t seed = 0);
size_t qHash(const RemovalReport::InstallerRun& run, size_t seed = 0);
size_t qHash(const RemovalReport& report, size_t seed = 0);
