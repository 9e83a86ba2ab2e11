#pragma once

#include <QString>
#include <QTextStream>

#include <variant>

// Why a command stopped before doing what it was asked, and the exit status that tells a
// script so. The message is one line on standard error; nothing was touched.
struct CliError {
    QString message;
    int status = 2;
    // A usage error points to --help; an argument that names nothing was written correctly.
    bool pointsToHelp = false;

    // The command line does not say what to do: unknown, missing or misplaced words.
    static CliError usage(const QString& message) { return {message, 2, true}; }
    // An argument names nothing, or more than one thing, the command could act on.
    static CliError unresolved(const QString& message) { return {message, 2, false}; }
    // The question was not answered yes; a script tells this apart from a removal that went
    // partly wrong.
    static CliError declined(const QString& message) { return {message, 3, false}; }
    // The command could not do its work at all.
    static CliError failed(const QString& message) { return {message, 1, false}; }

    // Writes the message and gives the status.
    int print(QTextStream& err) const;
};

// One line on standard error, named after the program, as every diagnostic is written.
void printDiagnostic(QTextStream& err, const QString& message);

// What a step gives: its value, or the error that ends the command.
template <typename T> using CliResult = std::variant<T, CliError>;

// How a command that ran to its end went; its output says what failed.
enum class Outcome { done, somethingFailed };

using CommandResult = CliResult<Outcome>;

inline Outcome outcomeOf(bool anyFailure) {
    return anyFailure ? Outcome::somethingFailed : Outcome::done;
}
