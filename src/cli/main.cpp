/*
 * Takes the program from raw arguments to an exit status. Arguments are decoded and then parsed,
 * and a failure in either is printed before any command starts. Help and version are answered
 * directly, while a command has its places resolved, is wrapped in a context and goes to the
 * runCommand overload for its request. All three end in withOutputWritten, which can replace their
 * status.
 */
#include "cli/cli_context.h"
#include "cli/cli_error.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/given_places.h"
#include "cli/usage_text.h"
#include "platform/system_calls.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// A script reads what was written, so output that did not all arrive is a failure: a full
// disk or a closed pipe must not end with status 0.
int withOutputWritten(QTextStream& out, QTextStream& err, int status) {
    // Two buffers are emptied in turn: the text stream's into stdout, then stdio's own. ferror
    // also catches a failed earlier write that the last fflush would not report.
    out.flush();
    const bool written =
        out.status() == QTextStream::Ok && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (written)
        return status;
    return CliError::failed(QStringLiteral("cannot write to standard output: %1")
                                .arg(QString::fromLocal8Bit(std::strerror(errno))))
        .print(err);
}

// An error brings its own status from print; otherwise only Outcome::done gives 0, and any other
// outcome gives 1.
int exitStatusOf(const CommandResult& result, QTextStream& err) {
    if (const CliError* error = std::get_if<CliError>(&result))
        return error->print(err);
    return std::get<Outcome>(result) == Outcome::done ? 0 : 1;
}

int run(const CommandLine& commandLine, QTextStream& out, QTextStream& err) {
    const CliResult<Places> places = placesOf(commandLine.places, commandLine.placesMustExist);
    if (const CliError* error = std::get_if<CliError>(&places))
        return error->print(err);
    const CliContext context{std::get<Places>(places), commandLine.json, out, err};
    // The type held in the variant picks the overload, so a request type without a matching
    // runCommand does not compile.
    const CommandResult result =
        std::visit([&context](const auto& request) { return runCommand(context, request); },
                   commandLine.request);
    return exitStatusOf(result, err);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    // A name that is not exactly UTF-8 would be decoded into another file's name.
    const std::optional<QStringList> arguments = SystemCalls::decodedArguments(argc, argv);
    if (!arguments)
        return CliError::usage(QStringLiteral("an argument is not valid UTF-8")).print(err);
    const CliResult<Invocation> invocation = parseCommandLine(*arguments);
    if (const CliError* error = std::get_if<CliError>(&invocation))
        return error->print(err);
    const Invocation& asked = std::get<Invocation>(invocation);
    if (const auto* help = std::get_if<HelpRequest>(&asked)) {
        out << (help->command ? helpOf(*help->command) : usageText());
        return withOutputWritten(out, err, 0);
    }
    if (std::holds_alternative<VersionRequest>(asked)) {
        out << "ornivex-cli " << ORNIVEX_VERSION << '\n';
        return withOutputWritten(out, err, 0);
    }
    const CommandLine& commandLine = std::get<CommandLine>(asked);
    // run is evaluated as an argument, so the command has finished writing before the output is
    // checked.
    return withOutputWritten(out, err, run(commandLine, out, err));
}
