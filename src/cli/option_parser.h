#pragma once

#include "cli/cli_error.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

struct Option {
    QString name; // with its dashes, "--root"
    bool takesValue = false;
};

// The words of a command line sorted into options and positionals, before any is given a
// meaning.
struct ParsedOptions {
    QHash<QString, QString> values;
    QSet<QString> flags;
    QStringList positionals;

    bool has(QStringView flag) const { return flags.contains(flag.toString()); }
    std::optional<QString> value(QStringView option) const;
};

// Splits arguments into known options and positionals, options standing anywhere before
// "--", which ends them. A value of an option is the next argument, never empty. A failure
// is the usage error.
CliResult<ParsedOptions> parseOptions(const QStringList& arguments, const QList<Option>& known);
