#pragma once

#include "base/layout.h"
#include "removal/removal_mode.h"
#include "scan/leftover_search.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// What each command was asked, read from the command line once; the commands take these and
// never see an option's spelling.

struct AppsRequest {};

struct ScanRequest {
    std::optional<QString> app; // nothing: every listed application, from one pass
    bool computeSizes = true;
    LeftoverSearch search = LeftoverSearch::withRelated;
};

struct LocationsRequest {};

struct SizeRequest {
    QStringList paths;
};

struct CheckRequest {
    QStringList paths;
};

struct RemoveRequest {
    QStringList paths;
    RemovalMode mode = RemovalMode::trash;
    bool allowAdministrator = true;
    bool confirmed = false; // --yes: no question
};

struct AdminScriptRequest {
    enum class Form { helperCommandLine, macosShell, appleScript };

    QStringList paths;
    RemovalMode mode = RemovalMode::trash;
    std::optional<QDateTime> stamp; // nothing: now
    Form form = Form::helperCommandLine;
};

struct UninstallRequest {
    QStringList apps;
    bool selectsAll = false; // else the items checked by default
    RemovalMode mode = RemovalMode::trash;
    bool allowAdministrator = true;
    bool dryRun = false;
    bool confirmed = false;
};

struct HistoryRequest {};

struct RestoreRequest {
    std::optional<QString> removalID; // nothing: the newest removal
    bool confirmed = false;
    bool allowAdministrator = true;
};

using CommandRequest = std::variant<AppsRequest, ScanRequest, LocationsRequest, SizeRequest,
                                    CheckRequest, RemoveRequest, AdminScriptRequest,
                                    UninstallRequest, HistoryRequest, RestoreRequest>;

// Where a command works, as written: the folders are made absolute and checked only once the
// command is known, since some need not exist here.
struct GivenPlaces {
    std::optional<QString> root;
    std::optional<QString> home;
    std::optional<Layout> layout;
};
