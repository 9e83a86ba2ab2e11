#pragma once

#include "base/file_path.h"
#include "base/layout.h"
#include "platform/administrator_prompt.h"
#include "platform/item_status.h"
#include "platform/system_tools.h"
#include "platform/trash.h"
#include "removal/removal_mode.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The batch of items the user could not remove, retried behind one administrator prompt.
struct AdministratorStage {
    // The Home folder and root as the file system reaches them, as the items are given.
    FilePath home;
    FilePath root;
    RemovalMode mode = RemovalMode::trash;
    QDateTime now;
    Platform::TrashOwner trash;
    SystemTools tools;
    // The layout whose guard the helper judges the items by.
    Layout layout = Layout::macos;

    // An item as the walk reaches it, and the file it must still be.
    struct Item {
        FilePath onDisk;
        std::optional<FileIdentity> identity;
    };

    struct Outcome {
        bool hasRun = false;
        // Why the batch as a whole did not run ("administrator authorisation was cancelled");
        // nothing when the prompt was granted.
        std::optional<QString> error;
        // What the stage said of single items, by their index in the batch, where it says
        // anything.
        QSet<qsizetype> removed;
        QHash<qsizetype, QString> trashPaths;
        QHash<qsizetype, QString> reasons;

        // Why the item at `index` in the batch is still there after the stage, as the end of
        // a sentence that begins with the item's own cause; nothing when the stage never ran.
        std::optional<QString> whyNotRemoved(qsizetype index) const;
    };

    // Why the whole batch did not run, from the prompting tool's answer.
    static std::optional<QString> errorOf(Platform::PromptOutcome outcome,
                                          const Platform::ProcessResult& result);
    // What a failed item's report says when the administrator stage could not help: its own
    // cause first, then why ("Permission denied; no administrator prompt is available: pkexec
    // is not installed"). The window shows the same words.
    static QString causeOf(const QString& ownCause, const std::optional<QString>& whyNotRemoved);

    // Blocks until the user has answered the prompt and the batch has ended. On Linux nothing
    // runs unless the helper is a program only root can replace: each item then fails with
    // the reason why not.
    Outcome run(const QList<Item>& items) const;
    // What `run` would have run with administrator rights, for a person to read first: on
    // Linux the helper's command line, on macOS the shell script.
    QString commandLine(const QList<Item>& items) const;
};
