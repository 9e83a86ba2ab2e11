#pragma once

#include "base/file_path.h"
#include "catalogue/leftover.h"
#include "platform/system_tools.h"
#include "platform/trash.h"
#include "removal/link_check.h"
#include "removal/removal_mode.h"
#include "removal/removal_preview.h"
#include "removal/removal_report.h"
#include "removal/safety_guard.h"

#include <QDateTime>
#include <QList>

#include <functional>

class RemovalMonitor;

// How one removal goes about its items.
struct RemovalOptions {
    RemovalMode mode = RemovalMode::trash;
    // What the user may not remove is retried behind one administrator prompt.
    bool allowAdministrator = true;
    // Per-user launch agents are unloaded before their files go.
    bool stopsLaunchJobs = true;
    // Where the removal records its progress and learns that it should stop after the item
    // under way; what it did not reach is then reported as left in place, and no
    // administrator prompt follows.
    RemovalMonitor* monitor = nullptr;
    // Called once every item is vetted and before the first one moves, with the items as
    // handed in, each with the identity of the file the removal will touch (none where it
    // will touch nothing): what the journal records before anything goes, without examining
    // each item a second time.
    using BeforeRemoving = std::function<void(const QList<Leftover>& vetted)>;
    BeforeRemoving beforeRemoving = {};
};

// Removes the checked items of one uninstall: each is vetted (ItemVetting), removed as the
// user, and whatever the user may not touch is retried in one administrator batch.
class Remover {
public:
    using Mode = RemovalMode;
    // When the removal happens: the Trash records it.
    using Clock = std::function<QDateTime()>;

    explicit Remover(const Places& places, SystemTools tools = {},
                     Clock clock = &QDateTime::currentDateTime);

    const FilePath& home() const { return m_guardRules.home(); }

    // Blocks until every item is accounted for, which may include the administrator prompt.
    // Reads `url`, `category`, `identity` and `size` of each item; never throws, and stops
    // early only when its monitor asks. Only the file the scan found at a path is ever touched.
    RemovalReport remove(const QList<Leftover>& items, const RemovalOptions& options = {}) const;

    // What `remove` would do with each item, in their order, touching nothing: the vetting
    // it runs first, read as a promise. Only what the attempt itself meets (a Trash that
    // cannot be used, a file that changes meanwhile) can still make a promised removal fail.
    QList<RemovalPreview> preview(const QList<Leftover>& items,
                                  const RemovalOptions& options = {}) const;

    // What the administrator stage would run for these items, touching nothing.
    QString administratorCommandLine(const QList<FilePath>& urls, Mode mode) const;

private:
    class Run;

    bool isLaunchAgent(const FilePath& url) const;
    Platform::TrashOwner trashFor(const LinkCheck& linkCheck) const;

    SafetyGuard m_guardRules;
    SystemTools m_tools;
    Clock m_clock;
};
