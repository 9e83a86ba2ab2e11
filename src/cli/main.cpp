#include "cli/cli_context.h"
#include "cli/commands.h"
#include "cli/option_parser.h"
#include "demo/demo_environment.h"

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
  admin-script [--permanent] [--stamp TEXT] [--applescript] PATH...
                             the script the administrator step would run for these
                             paths (moving them into the Home folder's .Trash, or
                             deleting them with --permanent); touches nothing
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
    {"apps", appsCommand},
    {"scan", scanCommand},
    {"size", sizeCommand},
    {"check", checkCommand},
    {"admin-script", adminScriptCommand},
    {"uninstall", uninstallCommand},
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    const QStringList arguments = app.arguments().mid(1);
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
