#pragma once

#include <QString>
#include <QStringView>

// Decides whether one directory entry name belongs to an application. Every function folds
// both of its arguments (full lowercase, NFC) itself, so callers may pass text as found.
namespace Matcher {

// The identifier appears in the file name as a whole dot-separated token.
bool bundleIDMatches(const QString& fileName, const QString& bundleID);
// The file name is the name, optionally followed by one of a few known extensions.
bool nameMatches(const QString& fileName, const QString& name);
// The file name is a crash report of the program called `name`.
bool crashReportMatches(const QString& fileName, const QString& name);

// The same rules on text already in `Text::foldedForMatching` form, for callers that compare
// one name against many identities and fold each side only once.
namespace Folded {
bool bundleIDMatches(QStringView fileName, QStringView bundleID);
bool nameMatches(QStringView fileName, QStringView name);
bool crashReportMatches(QStringView fileName, QStringView name);
// Long enough and not one of the words too common to say who owns a file.
bool isUsableName(QStringView name);
// The file name without one of the extensions that may follow a name ("foo" for "foo.plist").
QStringView withoutNameSuffix(QStringView fileName);
// The file name is the name, or the name in one of the forms Linux programs give their files
// ("foo.conf", "foo.json", "foorc", "foostaterc").
bool xdgNameMatches(QStringView fileName, QStringView name);
// Usable, and not a kind of program that many desktop entries are named ("Terminal").
bool isUsableDesktopName(QStringView name);
} // namespace Folded

} // namespace Matcher
