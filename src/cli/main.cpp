#include "cli/cli_context.h"
#include "cli/commands.h"
#include "cli/option_parser.h"
#include "places/places.h"
#include "platform/system_calls.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <variant>

namespace {

constexpr auto usage = R"(Usage: ornivex-cli [OPTIONS] COMMAND [ARGUMENTS]

Does what the Ornivex window does, without the window.

Commands:
  apps                       the applications the sidebar lists, in its order
  scan [--no-sizes] [--exact] APP
                             what the window finds for APP: a listed application's
                             name or bundle identifier, or the path of a bundle
                             (when it holds "/" or ends in ".app", in any letter
                             case); --no-sizes skips measuring, --exact leaves out
                             the deeper search
  scan --all [--no-sizes] [--exact]
                             the same for every listed application, from one pass
                             over the scan locations
  locations                  the folders the leftover search examines, in its
                             order, each with "nested" when the entries of its
                             folders are examined too, else "direct"
  size PATH...               the bytes each path occupies on disk
  check PATH...              the safety guard's verdict for each path, as written;
                             exits with 1 when any is refused
  remove [--permanent] [--no-admin] [--yes] PATH...
                             vets and removes exactly these paths as the window
                             does: to the Trash, or deleted with --permanent; what
                             needs rights goes to one administrator prompt unless
                             --no-admin; asks first unless --yes; exits with 1 when
                             anything failed
  admin-script [--permanent] [--stamp TEXT] [--macos | --applescript] PATH...
                             what the administrator step would run for these paths:
                             this build's helper command line, or with --macos the
                             macOS script (moving them into the Home folder's
                             .Trash, or deleting them with --permanent), with
                             --applescript its statement; touches nothing
  uninstall [--select recommended|all] [--permanent] [--no-admin] [--dry-run]
            [--yes] APP...   what the window's Uninstall does: quits APP, moves its
                             bundle and the recommended (or all) items to the
                             Trash (or deletes them with --permanent), retrying
                             what needs rights behind the administrator prompt
                             unless --no-admin, and prints the report; asks first
                             on the terminal unless --yes; --dry-run prints the
                             items with the safety rules' verdict and touches
                             nothing. A package, Flatpak or snap is first removed
                             by its installer (PackageKit, flatpak, snap), which
                             asks for authorisation itself; when it fails, no
                             item is touched. Exits with 1 when any item or the
                             installer failed. Several APPs go together: one
                             question, one administrator prompt, one report, each
                             shared item once
  history                    the recorded removals, newest first: id, time,
                             applications, and how many items were removed, failed
                             and are still in the Trash
  restore [--yes] [--no-admin] ID|--last
                             puts back what the removal ID (or the newest one)
                             moved to the Trash, never replacing anything; asks
                             first unless --yes; exits with 1 when any item failed,
                             3 when the question was declined

Options may stand before or after the command; "--" ends them, so that what
follows is taken as written, even "--help".

Options:
  --root DIR   the file-system root to work in (default: the demo root when
               ORNIVEX_DEMO_ROOT is set, otherwise /); a root other than /
               needs --home as well
  --home DIR   the Home folder to work in (default: Users/demo in the demo root,
               home/demo there in the Linux layout, otherwise your Home folder)
  --layout linux|macos
               whose applications and folders: a Linux desktop's (its desktop
               entries, Flatpaks, snaps and AppImages, and the XDG folders) or
               macOS's (bundles and the Library folders); default: ORNIVEX_LAYOUT,
               else macos with a demo root or --root, else this system's own.
               In the Linux layout --root puts the system's folders below DIR
  --json       print JSON instead of tab-separated lines
  --help       print this text
  --version    print the version

An option's value may also follow it after "=" (--root=DIR). Exit status: 0 done,
1 something failed, 2 usage error or an APP that names nothing or several, 3 the
question was declined.
)";

struct Command {
    QString name;
    QList<Option> options;
    int (*run)(const CliContext&, const QStringList&);
};

const QList<Command>& commands() {
    static const QList<Command> table{
        {"apps", {}, appsCommand},
        {"scan", scanOptions, scanCommand},
        {"locations", {}, locationsCommand},
        {"size", {}, sizeCommand},
        {"check", {}, checkCommand},
        {"remove", removeOptions, removeCommand},
        {"admin-script", adminScriptOptions, adminScriptCommand},
        {"uninstall", uninstallOptions, uninstallCommand},
        {"history", {}, historyCommand},
        {"restore", restoreOptions, restoreCommand},
    };
    return table;
}

const QList<Option> globalOptions{{"--root", true},  {"--home", true},   {"--layout", true},
                                  {"--json", false}, {"--help", false}, {"-h", false},
                                  {"--version", false}};

bool isAmong(const QString& name, const QList<Option>& options) {
    return std::any_of(options.cbegin(), options.cend(),
                       [&name](const Option& option) { return option.name == name; });
}

// Every option of the command line at once, since each may stand before or after the
// command: the global ones and those of every command, which agree on taking a value.
QList<Option> everyOption() {
    QList<Option> options = globalOptions;
    for (const Command& command : commands())
        options += command.options;
    return options;
}

// What the command itself reads: its own options and the positionals after its name; a
// failure is the message for an option that belongs to another command.
std::variant<ParsedOptions, QString> commandPart(const ParsedOptions& parsed,
                                                 const Command& command) {
    ParsedOptions own;
    for (const QString& flag : parsed.flags) {
        if (isAmong(flag, command.options))
            own.flags.insert(flag);
        else if (!isAmong(flag, globalOptions))
            return QStringLiteral("%1 takes no option %2").arg(command.name, flag);
    }
    for (auto it = parsed.values.cbegin(); it != parsed.values.cend(); ++it) {
        if (isAmong(it.key(), command.options))
            own.values.insert(it.key(), it.value());
        else if (!isAmong(it.key(), globalOptions))
            return QStringLiteral("%1 takes no option %2").arg(command.name, it.key());
    }
    own.positionals = parsed.positionals.mid(1);
    return own;
}

struct UsageError {
    QString message;
};

// The layout of --layout, else of ORNIVEX_LAYOUT, else the default for the root in use.
std::variant<Layout, UsageError> chosenLayout(const ParsedOptions& parsed, bool hasPreparedRoot) {
    if (parsed.values.contains(QStringLiteral("--layout"))) {
        const QString value = parsed.values.value(QStringLiteral("--layout"));
        if (const std::optional<Layout> layout = layoutFromRawValue(value))
            return *layout;
        return UsageError{QStringLiteral("--layout takes linux or macos, not %1").arg(value)};
    }
    QString invalid;
    if (const std::optional<Layout> layout = Places::layoutOfEnvironment(&invalid))
        return *layout;
    if (!invalid.isEmpty())
        return UsageError{invalid};
    return Places::defaultLayout(hasPreparedRoot);
}

// Takes the Home folder, root and layout of the command line into `context`, unless they do
// not go together.
std::optional<UsageError> applyPlaces(const ParsedOptions& parsed, CliContext& context,
                                      bool onDisk) {
    const QString root = parsed.values.value(QStringLiteral("--root"));
    const QString home = parsed.values.value(QStringLiteral("--home"));
    const FilePath givenRoot = root.isEmpty() ? context.places.root : absoluteUrl(root);
    const auto layout = chosenLayout(parsed, !root.isEmpty() || givenRoot.path() != u"/");
    if (const UsageError* error = std::get_if<UsageError>(&layout))
        return *error;
    const Layout chosen = std::get<Layout>(layout);
    // Another root with the real Home folder would mix a prepared tree with the user's
    // own files, and a removal would reach the real ones.
    if (!root.isEmpty() && home.isEmpty() && givenRoot.path() != u"/")
        return UsageError{QStringLiteral("--root %1 needs --home too, such as --home %2/%3")
                              .arg(root, givenRoot.path(),
                                   chosen == Layout::linux ? QStringLiteral("home/demo")
                                                           : QStringLiteral("Users/demo"))};
    const FilePath givenHome = home.isEmpty() ? Places::defaultHome(chosen) : absoluteUrl(home);
    // A folder that is not there would only ever give empty lists.
    for (const auto& [option, folder] : {std::pair{"--root", &givenRoot}, {"--home", &givenHome}}) {
        if (onDisk && !QFileInfo(folder->path()).isDir())
            return UsageError{QStringLiteral("%1 %2 is no folder")
                                  .arg(QLatin1StringView(option), folder->path())};
    }
    context.places = Places::at(givenHome, givenRoot, chosen);
    context.json = parsed.flags.contains(QStringLiteral("--json"));
    return std::nullopt;
}

// One command's part of the usage text, every option it takes, and the global options.
QString helpOf(const Command& command) {
    const QStringList lines = QString::fromUtf8(usage).split(u'\n');
    QStringList own;
    bool inside = false;
    for (const QString& line : lines) {
        const bool startsEntry = line.startsWith(u"  ") && !line.startsWith(u"   ");
        if (startsEntry)
            inside = line.mid(2).section(u' ', 0, 0) == command.name;
        if (inside && (startsEntry || line.startsWith(u"   ")))
            own.append(line);
    }
    QStringList names;
    for (const Option& option : command.options)
        names.append(option.takesValue ? option.name + QStringLiteral(" VALUE") : option.name);
    const QString global = QString::fromUtf8(usage).section(QStringLiteral("\nOptions:\n"), 1);
    return QStringLiteral("Usage: ornivex-cli [OPTIONS] %1 [ARGUMENTS]\n\n%2\n\nIts options: %3\n"
                          "\nOptions:\n%4")
        .arg(command.name, own.join(u'\n'),
             names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", ")), global);
}

// A script reads what was written, so output that did not all arrive is a failure: a full
// disk or a closed pipe must not end with status 0.
int withOutputWritten(const CliContext& context, int status) {
    context.out.flush();
    const bool written =
        context.out.status() == QTextStream::Ok && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (written)
        return status;
    context.err << "ornivex-cli: cannot write to standard output: " << std::strerror(errno) << '\n';
    context.err.flush();
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    CliContext context{Places::ofProcess(), false, out, err};

    // A name that is not exactly UTF-8 would be decoded into another file's name.
    const std::optional<QStringList> arguments = SystemCalls::decodedArguments(argc, argv);
    if (!arguments)
        return context.usageError(QStringLiteral("an argument is not valid UTF-8"));
    const auto parsed = parseOptions(*arguments, everyOption());
    if (const QString* message = std::get_if<QString>(&parsed))
        return context.usageError(*message);
    const ParsedOptions& options = std::get<ParsedOptions>(parsed);
    if (options.flags.contains(QStringLiteral("--help")) ||
        options.flags.contains(QStringLiteral("-h"))) {
        const QString name = options.positionals.value(0);
        const auto command =
            std::find_if(commands().cbegin(), commands().cend(),
                         [&name](const Command& known) { return known.name == name; });
        out << (command == commands().cend() ? QString::fromUtf8(usage) : helpOf(*command));
        return withOutputWritten(context, 0);
    }
    if (options.flags.contains(QStringLiteral("--version"))) {
        out << "ornivex-cli " << ORNIVEX_VERSION << '\n';
        return withOutputWritten(context, 0);
    }
    if (options.positionals.isEmpty())
        return context.usageError(QStringLiteral("no command given"));
    const QString name = options.positionals.first();
    const auto command = std::find_if(commands().cbegin(), commands().cend(),
                                      [&name](const Command& known) { return known.name == name; });
    if (command == commands().cend())
        return context.usageError(QStringLiteral("unknown command %1").arg(name));
    const auto own = commandPart(options, *command);
    if (const QString* message = std::get_if<QString>(&own))
        return context.usageError(*message);
    // What an administrator would run, and where a search would look, may be asked for
    // places of another machine.
    const bool onDisk = name != u"admin-script" && name != u"locations";
    if (const std::optional<UsageError> error = applyPlaces(options, context, onDisk))
        return context.usageError(error->message);
    return withOutputWritten(context,
                             command->run(context, std::get<ParsedOptions>(own).arguments()));
}
