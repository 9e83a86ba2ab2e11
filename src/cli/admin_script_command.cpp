#include "cli/commands.h"
#include "cli/option_parser.h"
#include "removal/remover.h"

const QList<Option> adminScriptOptions{
    {"--permanent", false}, {"--stamp", true}, {"--applescript", false}};

int adminScriptCommand(const CliContext& context, const QStringList& arguments) {
    const auto parsed = parseOptions(arguments, adminScriptOptions);
    if (const QString* message = std::get_if<QString>(&parsed))
        return context.usageError(*message);
    const ParsedOptions& options = std::get<ParsedOptions>(parsed);
    if (options.positionals.isEmpty())
        return context.usageError(QStringLiteral("admin-script needs at least one path"));

    QList<FileUrl> urls;
    for (const QString& path : options.positionals)
        urls.append(absoluteUrl(path));
    const Remover::Mode mode = options.flags.contains(QStringLiteral("--permanent"))
                                   ? Remover::Mode::permanent
                                   : Remover::Mode::trash;
    const QString stamp = options.values.value(QStringLiteral("--stamp"), Remover::removalStamp());
    const QString script = Remover(context.home, context.root).adminCommand(urls, mode, stamp);
    context.out << (options.flags.contains(QStringLiteral("--applescript"))
                        ? Remover::appleScript(script)
                        : script)
                << '\n';
    return 0;
}
