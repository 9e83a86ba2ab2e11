#pragma once

#include "cli/cli_error.h"
#include "cli/command_requests.h"
#include "cli/option_parser.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// A command's name and the options it takes (as its help lists them), whether its places
// must be here, and how its words become its request.
struct CommandSyntax {
    // What an administrator would run, and where a search would look, may be asked for the
    // places of another machine; every other command works on folders that are here.
    enum class Places { here, anywhere };

    QString name;
    QList<Option> options;
    Places places = Places::here;
    CliResult<CommandRequest> (*read)(const ParsedOptions& own) = nullptr;
};

// --help, alone or with a command's name for that command's part of the usage.
struct HelpRequest {
    std::optional<CommandSyntax> command;
};

struct VersionRequest {};

struct CommandLine {
    GivenPlaces places;
    bool json = false;
    bool placesMustExist = true;
    CommandRequest request;
};

using Invocation = std::variant<HelpRequest, VersionRequest, CommandLine>;

// What the command line asks, read once: options of the program and of the command may stand
// before or after the command's name, and "--" ends them. Every usage error is found here,
// except those about the folders themselves, which `placesOf` finds.
CliResult<Invocation> parseCommandLine(const QStringList& arguments);
