#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <variant>

struct Option {
    QString name; // with its dashes, "--root"
    bool takesValue = false;
};

struct ParsedOptions {
    QHash<QString, QString> values;
    QSet<QString> flags;
    QStringList positionals;

    // The options again as arguments, then "--" and the positionals (if any): a form that a
    // parser of the same options reads back to the same result, whatever the positionals hold.
    QStringList arguments() const;
};

// Splits arguments into known options and positionals, options standing anywhere before
// "--", which ends them. A value of an option is the next argument, never empty. A failure
// is the one-line usage message.
std::variant<ParsedOptions, QString> parseOptions(const QStringList& arguments,
                                                  const QList<Option>& known);
