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
};

// Splits arguments into known options and positionals; "--" ends the options. With
// `stopAtFirstPositional`, everything from the first positional on is left unparsed, so
// that a command can read its own options. A failure is the one-line usage message.
std::variant<ParsedOptions, QString> parseOptions(const QStringList& arguments,
                                                  const QList<Option>& known,
                                                  bool stopAtFirstPositional = false);
