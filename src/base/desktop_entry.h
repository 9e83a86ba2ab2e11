#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// One group of a desktop entry file, as the Desktop Entry standard writes it: by default
// "[Desktop Entry]", since actions and vendor groups name no other application. Flatpak's
// metadata files share the format and are read with their "[Application]" group.
class DesktopEntry {
public:
    // Nothing when the bytes are not UTF-8 or hold no such group.
    static std::optional<DesktopEntry> parse(QByteArrayView bytes,
                                             QStringView group = u"Desktop Entry");

    // The value with its escapes (\s, \n, \t, \r, \\) resolved; nothing when absent.
    std::optional<QString> value(const QString& key) const;
    // The value for the most specific of the locale's forms ("sr_YU@Latn", "sr_YU",
    // "sr@Latn", "sr"), else the untranslated one.
    std::optional<QString> localizedValue(const QString& key, const QString& locale) const;
    // True only for the literal "true", as the standard asks.
    bool boolean(const QString& key) const;
    // A ";"-separated list, "\;" kept as a semicolon, empty items dropped.
    QStringList list(const QString& key) const;

    // The arguments of Exec with the standard's quoting undone and its field codes
    // (%f, %U, ...) left out; empty when Exec is absent or badly quoted.
    QStringList execArguments() const;

    bool operator==(const DesktopEntry&) const = default;

private:
    QHash<QString, QString> m_values; // raw values keyed as written, "Name[de]" included
};

// The program a command line runs, seen past the wrappers that launch another program
// ("env VAR=x prog", "flatpak run id", "snap run name").
QString programOf(const QStringList& arguments);

// A program that runs others' code (a shell, an interpreter, a runtime): its processes are
// no one application's.
bool isInterpreter(const QString& fileName);
