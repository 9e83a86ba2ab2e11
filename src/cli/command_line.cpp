/*
 * Turns the words of the command line into a help, version or command request, without running
 * anything or looking at a folder. The words are parsed once against the options of all commands
 * together, since the command is not known yet. Its row in the table then decides which of them it
 * accepts, and the row's reader builds the request. Each step gives a value or a CliError, and the
 * first error ends the parse.
 */
#include "cli/command_line.h"

#include <algorithm>

namespace {

// Used both to read --stamp and to name the expected form in its error. The time has dots, so
// 09.30.00 is read and 09:30:00 is refused.
const QString stampFormat = QStringLiteral("yyyy-MM-dd HH.mm.ss");

RemovalMode modeOf(const ParsedOptions& own) {
    return own.has(u"--permanent") ? RemovalMode::permanent : RemovalMode::trash;
}

// The usage error of a command that works on paths and was given none.
std::optional<CliError> missingPaths(const char* command, const ParsedOptions& own) {
    if (!own.positionals.isEmpty())
        return std::nullopt;
    return CliError::usage(
        QStringLiteral("%1 needs at least one path").arg(QLatin1StringView(command)));
}

// The caller has to name the request type, as no parameter carries it. It must be one of the
// alternatives of CommandRequest.
template <typename Request>
CliResult<CommandRequest> withoutArguments(const QString& command, const ParsedOptions& own) {
    if (!own.positionals.isEmpty())
        return CliError::usage(QStringLiteral("%1 takes no arguments").arg(command));
    return Request{};
}

CliResult<CommandRequest> readScan(const ParsedOptions& own) {
    const bool all = own.has(u"--all");
    // The wanted count depends on --all: "scan --all Name" has one where none may stand, and plain
    // "scan" has none where one must. Past this check first() has an element whenever --all is
    // absent.
    if (own.positionals.size() != (all ? 0 : 1))
        return CliError::usage(all ? QStringLiteral("scan --all takes no application")
                                   : QStringLiteral("scan takes exactly one application"));
    return ScanRequest{.app = all ? std::nullopt : std::optional(own.positionals.first()),
                       .computeSizes = !own.has(u"--no-sizes"),
                       .search = own.has(u"--exact") ? LeftoverSearch::exact
                                                     : LeftoverSearch::withRelated};
}

CliResult<CommandRequest> readSize(const ParsedOptions& own) {
    if (const std::optional<CliError> error = missingPaths("size", own))
        return *error;
    return SizeRequest{own.positionals};
}

CliResult<CommandRequest> readCheck(const ParsedOptions& own) {
    if (const std::optional<CliError> error = missingPaths("check", own))
        return *error;
    return CheckRequest{own.positionals};
}

CliResult<CommandRequest> readRemove(const ParsedOptions& own) {
    if (const std::optional<CliError> error = missingPaths("remove", own))
        return *error;
    return RemoveRequest{.paths = own.positionals,
                         .mode = modeOf(own),
                         .allowAdministrator = !own.has(u"--no-admin"),
                         .confirmed = own.has(u"--yes")};
}

CliResult<CommandRequest> readAdminScript(const ParsedOptions& own) {
    if (const std::optional<CliError> error = missingPaths("admin-script", own))
        return *error;
    // Stays empty without --stamp, which leaves the choice of the current time to the command.
    std::optional<QDateTime> stamp;
    if (const std::optional<QString> written = own.value(u"--stamp")) {
        stamp = QDateTime::fromString(*written, stampFormat);
        // QDateTime::fromString reports a text it cannot read as an invalid time, not as an error,
        // so without this check the bad stamp would travel on into the request.
        if (!stamp->isValid())
            return CliError::usage(QStringLiteral("--stamp takes a time as %1").arg(stampFormat));
    }
    const bool appleScript = own.has(u"--applescript");
    const bool macos = own.has(u"--macos");
    if (appleScript && macos)
        return CliError::usage(
            QStringLiteral("admin-script takes --macos or --applescript, not both"));
    using Form = AdminScriptRequest::Form;
    // With neither flag the form is the helper's command line; both together were refused above,
    // so the order of the two tests does not matter.
    return AdminScriptRequest{.paths = own.positionals,
                              .mode = modeOf(own),
                              .stamp = stamp,
                              .form = appleScript ? Form::appleScript
                                      : macos     ? Form::macosShell
                                                  : Form::helperCommandLine};
}

CliResult<CommandRequest> readUninstall(const ParsedOptions& own) {
    if (own.positionals.isEmpty())
        return CliError::usage(QStringLiteral("uninstall takes one application or more"));
    const QString selection = own.value(u"--select").value_or(QStringLiteral("recommended"));
    // Other words are refused here because the request keeps only a flag: a misspelt "al" would
    // otherwise pass silently as recommended.
    if (selection != u"recommended" && selection != u"all")
        return CliError::usage(QStringLiteral("--select takes recommended or all"));
    return UninstallRequest{.apps = own.positionals,
                            .selectsAll = selection == u"all",
                            .mode = modeOf(own),
                            .allowAdministrator = !own.has(u"--no-admin"),
                            .dryRun = own.has(u"--dry-run"),
                            .confirmed = own.has(u"--yes")};
}

CliResult<CommandRequest> readRestore(const ParsedOptions& own) {
    const bool last = own.has(u"--last");
    // The two sides are equal when both or neither were given: plain "restore" compares false with
    // false, "restore --last ID" true with true, and both are refused. The second test refuses
    // more than one id.
    if (last == !own.positionals.isEmpty() || own.positionals.size() > 1)
        return CliError::usage(QStringLiteral("restore takes one removal id or --last"));
    return RestoreRequest{.removalID = last ? std::nullopt : std::optional(own.positionals.first()),
                          .confirmed = own.has(u"--yes"),
                          .allowAdministrator = !own.has(u"--no-admin")};
}

CliResult<CommandRequest> readApps(const ParsedOptions& own) {
    return withoutArguments<AppsRequest>("apps", own);
}

CliResult<CommandRequest> readLocations(const ParsedOptions& own) {
    return withoutArguments<LocationsRequest>("locations", own);
}

CliResult<CommandRequest> readHistory(const ParsedOptions& own) {
    return withoutArguments<HistoryRequest>("history", own);
}

// One row for each command. A new command needs a row here, a reader and a request type in
// CommandRequest; everyOption and commandNamed then find it by walking this table.
const QList<CommandSyntax>& commands() {
    using enum CommandSyntax::Places;
    static const QList<CommandSyntax> table{
        {"apps", {}, here, readApps},
        {"scan", {{"--no-sizes", false}, {"--exact", false}, {"--all", false}}, here, readScan},
        {"locations", {}, anywhere, readLocations},
        {"size", {}, here, readSize},
        {"check", {}, here, readCheck},
        {"remove",
         {{"--permanent", false}, {"--no-admin", false}, {"--yes", false}},
         here,
         readRemove},
        {"admin-script",
         {{"--permanent", false}, {"--stamp", true}, {"--macos", false}, {"--applescript", false}},
         anywhere,
         readAdminScript},
        {"uninstall",
         {{"--select", true},
          {"--permanent", false},
          {"--no-admin", false},
          {"--dry-run", false},
          {"--yes", false}},
         here,
         readUninstall},
        {"history", {}, here, readHistory},
        {"restore",
         {{"--yes", false}, {"--last", false}, {"--no-admin", false}},
         here,
         readRestore},
    };
    return table;
}

// Accepted with every command. The names are compared whole, so "-h" needs an entry of its own
// beside "--help".
const QList<Option> programOptions{{"--root", true},    {"--home", true},  {"--layout", true},
                                   {"--json", false},   {"--help", false}, {"-h", false},
                                   {"--version", false}};

bool isAmong(const QString& name, const QList<Option>& options) {
    return std::any_of(options.cbegin(), options.cend(),
                       [&name](const Option& option) { return option.name == name; });
}

// Every option of the command line at once, since each may stand before or after the
// command: the program's and those of every command, which agree on taking a value.
QList<Option> everyOption() {
    // Repeats are kept: "--yes" comes in three times, from remove, uninstall and restore. If two
    // rows differed on whether an option takes a value, the words could not be read before the
    // command is known.
    QList<Option> options = programOptions;
    for (const CommandSyntax& command : commands())
        options += command.options;
    return options;
}

// The command's own options and the positionals after its name; an option of another
// command is a usage error.
CliResult<ParsedOptions> commandPart(const ParsedOptions& words, const CommandSyntax& command) {
    ParsedOptions own;
    // Gives the error for an option that is neither the command's nor the program's. "apps --yes"
    // parses, as other commands know --yes, and is refused here.
    const auto belongs = [&](const QString& name) -> std::optional<CliError> {
        if (isAmong(name, command.options) || isAmong(name, programOptions))
            return std::nullopt;
        return CliError::usage(QStringLiteral("%1 takes no option %2").arg(command.name, name));
    };
    for (const QString& flag : words.flags) {
        if (const std::optional<CliError> error = belongs(flag))
            return *error;
        // A program option such as --json is let through but not copied, since parseCommandLine
        // reads it from the full set of words.
        if (isAmong(flag, command.options))
            own.flags.insert(flag);
    }
    for (auto it = words.values.cbegin(); it != words.values.cend(); ++it) {
        if (const std::optional<CliError> error = belongs(it.key()))
            return *error;
        if (isAmong(it.key(), command.options))
            own.values.insert(it.key(), it.value());
    }
    // The first positional is the command's name, so "size a b" leaves a and b.
    own.positionals = words.positionals.mid(1);
    return own;
}

// Tells three cases apart: no --layout gives an empty optional, which is no error and leaves the
// choice to placesOf; a known name gives its layout; any other is a usage error.
CliResult<std::optional<Layout>> layoutOf(const ParsedOptions& words) {
    const std::optional<QString> value = words.value(u"--layout");
    if (!value)
        return std::optional<Layout>();
    if (const std::optional<Layout> layout = layoutFromRawValue(*value))
        return layout;
    return CliError::usage(QStringLiteral("--layout takes linux or macos, not %1").arg(*value));
}

// Gives a copy of the row, or nothing for an unknown name, which the caller turns into an error or
// into general help.
std::optional<CommandSyntax> commandNamed(const QString& name) {
    const auto found =
        std::find_if(commands().cbegin(), commands().cend(),
                     [&name](const CommandSyntax& known) { return known.name == name; });
    return found == commands().cend() ? std::nullopt : std::optional(*found);
}

} // namespace

CliResult<Invocation> parseCommandLine(const QStringList& arguments) {
    const CliResult<ParsedOptions> parsed = parseOptions(arguments, everyOption());
    if (const CliError* error = std::get_if<CliError>(&parsed))
        return *error;
    const ParsedOptions& words = std::get<ParsedOptions>(parsed);
    // Help is answered before the command and its options are checked, so "scan --help" works
    // without an application.
    if (words.has(u"--help") || words.has(u"-h")) {
        // Unlike first(), value(0) may be called on an empty list. With no name, or an unknown
        // one, the help is not tied to a command.
        return HelpRequest{commandNamed(words.positionals.value(0))};
    }
    if (words.has(u"--version"))
        return VersionRequest{};
    if (words.positionals.isEmpty())
        return CliError::usage(QStringLiteral("no command given"));
    const std::optional<CommandSyntax> command = commandNamed(words.positionals.first());
    if (!command)
        return CliError::usage(QStringLiteral("unknown command %1").arg(words.positionals.first()));
    // From here on the order settles which error is reported when there are several: a misplaced
    // option first, then a bad layout, then what the command's reader finds.
    const CliResult<ParsedOptions> own = commandPart(words, *command);
    if (const CliError* error = std::get_if<CliError>(&own))
        return *error;
    const CliResult<std::optional<Layout>> layout = layoutOf(words);
    if (const CliError* error = std::get_if<CliError>(&layout))
        return *error;
    // The reader sees only the command's own options and positionals, so it need not look for
    // foreign ones.
    CliResult<CommandRequest> request = command->read(std::get<ParsedOptions>(own));
    if (const CliError* error = std::get_if<CliError>(&request))
        return *error;
    // The root and home go on as written. They must exist for a command marked here, such as scan,
    // but not for locations or admin-script.
    return CommandLine{
        .places = {words.value(u"--root"), words.value(u"--home"),
                   std::get<std::optional<Layout>>(layout)},
        .json = words.has(u"--json"),
        .placesMustExist = command->places == CommandSyntax::Places::here,
        .request = std::get<CommandRequest>(std::move(request)),
    };
}
