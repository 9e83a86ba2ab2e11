#include "cli/cli_context.h"
#include "cli/commands.h"
#include "cli/option_parser.h"
#include "demo/demo_environment.h"
#include "platform/system_calls.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr auto usage = R"(Usage: ornivex-cli [--root DIR] [--home DIR] [--json] COMMAND [ARGUMENTS]

Does what the Ornivex window does, without the window.

Commands:
  apps                       the applications the sidebar lists, in its order
  scan [--no-sizes] APP      what the window finds for APP: a listed application's
                             name, or the path of a bundle (when it holds "/" or
                             ends in ".app", in any letter case); --no-sizes skips
                             measuring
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
            [--yes] APP      what the window's Uninstall does: quits APP, moves its
                             bundle and the recommended (or all) items to the
                             Trash (or deletes them with --permanent), retrying
                             what needs rights behind the administrator prompt
                             unless --no-admin, and prints the report; asks first
                             on the terminal unless --yes; --dry-run prints the
                             items with the safety rules' verdict and touches
                             nothing. Exits with 1 when any item failed

Options:
  --root DIR   the file-system root to work in (default: the demo root when
               ORNIVEX_DEMO_ROOT is set, otherwise /)
  --home DIR   the Home folder to work in (default: Users/demo in the demo root,
               otherwise your Home folder)
  --json       print JSON instead of tab-separated lines
  --help       print this text
)";

struct Command {
    const char* name;
    int (*run)(const CliContext&, const QStringList&);
};

constexpr Command commands[] = {
    {"apps", appsCommand},           {"scan", scanCommand},
    {"size", sizeCommand},           {"check", checkCommand},
    {"remove", removeCommand},       {"admin-script", adminScriptCommand},
    {"uninstall", uninstallCommand},
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    const std::optional<QStringList> decoded = SystemCalls::decodedArguments(argc, argv);
    if (!decoded) {
        err << "ornivex-cli: an argument is not valid UTF-8 (see ornivex-cli --help)\n";
        return 2;
    }
    const QStringList& arguments = *decoded;
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        out << usage;
        return 0;
    }
    const auto parsed =
        parseOptions(arguments, {{"--root", true}, {"--home", true}, {"--json", false}},
                     /*stopAtFirstPositional=*/true);
    CliContext context{DemoEnvironment::modelHome(), DemoEnvironment::modelRoot(), false, out, err};
    if (const QString* message = std::get_if<QString>(&parsed))
        return context.usageError(*message);
    const ParsedOptions& options = std::get<ParsedOptions>(parsed);
    if (options.flags.contains(QStringLiteral("--help")) ||
        options.flags.contains(QStringLiteral("-h"))) {
        out << usage;
        return 0;
    }
    if (options.values.contains(QStringLiteral("--root")))
        context.root = absoluteUrl(options.values.value(QStringLiteral("--root")));
    if (options.values.contains(QStringLiteral("--home")))
        context.home = absoluteUrl(options.values.value(QStringLiteral("--home")));
    context.json = options.flags.contains(QStringLiteral("--json"));

    if (options.positionals.isEmpty())
        return context.usageError(QStringLiteral("no command given"));
    const QString name = options.positionals.first();
    for (const Command& command : commands) {
        if (name == QLatin1StringView(command.name))
            return command.run(context, options.positionals.mid(1));
    }
    return context.usageError(QStringLiteral("unknown command %1").arg(name));
}
