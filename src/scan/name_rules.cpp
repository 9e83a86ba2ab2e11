/*
 * Compares names of disk entries with the names, squashed names, executable and identifier held in
 * a RelatedIdentity, and never touches the disk. Most rules first strip a known extension to get a
 * stem, then try a helper on each of the application's names. Text is compared as given, so both
 * sides must already be folded alike: the literals and the hex test know lowercase only. The rules
 * based on a name's beginning also require isUsableName, so that a short or generic word claims
 * nothing.
 */
#include "scan/matcher.h"
#include "scan/related_rules.h"

#include <algorithm>

namespace RelatedRules {

namespace {

using Matcher::Folded::isUsableName;

// "2" and "3.1" pass; ".5" and "2b" do not.
bool isVersionText(QStringView text) {
    return !text.isEmpty() && text.front().isDigit() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() || c == u'.'; });
}

bool isHexOrDash(QChar c) {
    return c.isDigit() || (c >= u'a' && c <= u'f') || c == u'-';
}

template <typename Predicate> bool anyOf(const QList<QString>& texts, Predicate predicate) {
    return std::any_of(texts.begin(), texts.end(), predicate);
}

// "name-anything", "name_anything" or "name" with a version glued on.
bool hasGluedSuffix(QStringView stem, QStringView name) {
    // The length check also ensures that `rest` is not empty, which `front()` needs.
    if (stem.size() <= name.size() || !stem.startsWith(name) || !isUsableName(name))
        return false;
    const QStringView rest = stem.sliced(name.size());
    // A bare "foo-" is refused, and so is a separator followed by a sibling edition's word.
    // Without a separator only a version counts: "foo2" passes, "foobar" does not.
    if (rest.front() == u'-' || rest.front() == u'_')
        return rest.size() > 1 && !isSiblingEditionWord(rest.sliced(1));
    return isVersionText(rest);
}

// "little snitch agent.log": a log of one part of the application.
bool isLogOfPart(QStringView fileName, QStringView stem, QStringView name) {
    // The extension is tested on the whole file name because the stem has already lost it.
    return fileName.endsWith(u".log") && stem.size() > name.size() + 1 && stem.startsWith(name) &&
           stem[name.size()] == u' ' && isUsableName(name);
}

bool isNamedAfterExecutable(QStringView stem, const RelatedIdentity& app) {
    return !app.executableName.isEmpty() && stem == app.executableName &&
           isUsableName(app.executableName);
}

bool hasSameCore(QStringView stem, const RelatedIdentity& app) {
    const QString core = nameCore(stem.toString());
    return app.nameCores.contains(core) && isUsableName(core);
}

bool isSpacing(QChar c) {
    return c == u' ' || c == u'-' || c == u'_';
}

// "sublime-text" and "sublime text" both become "sublimetext".
QString withoutSpacing(QStringView text) {
    QString squashed;
    for (const QChar c : text) {
        if (!isSpacing(c))
            squashed.append(c);
    }
    return squashed;
}

// "sublime text (safe mode)": the name and, in brackets, how the application ran.
bool isNameWithMode(QStringView stem, QStringView name) {
    // The three extra characters are the space and both brackets; requiring more than that refuses
    // an empty "foo ()".
    return stem.size() > name.size() + 3 && stem.startsWith(name) &&
           stem.sliced(name.size()).startsWith(u" (") && stem.endsWith(u')') && isUsableName(name);
}

bool isNameWithPart(QStringView stem, QStringView name) {
    if (stem.size() <= name.size() || !stem.startsWith(name) || !isUsableName(name))
        return false;
    // At most one separator is dropped, so "foo-helper" and "foohelper" leave the same rest.
    QStringView rest = stem.sliced(name.size());
    if (isSpacing(rest.front()))
        rest = rest.sliced(1);
    return startsWithInstalledPart(rest) && !isSiblingEditionWord(rest);
}

} // namespace

bool isOtherName(QStringView fileName, const RelatedIdentity& app) {
    const QStringView stem = Matcher::Folded::withoutNameSuffix(fileName);
    if (app.names.contains(stem.toString()))
        return false;
    const QString squashed = withoutSpacing(stem);
    const auto withMode = [&](const QString& name) { return isNameWithMode(stem, name); };
    // A stem of separators alone squashes to nothing, so an empty identifier name must be ruled
    // out before comparing.
    return (app.squashedNames.contains(squashed) && isUsableName(squashed)) ||
           (!app.identifierName.isEmpty() && squashed == app.identifierName) ||
           anyOf(app.names, withMode);
}

bool isPartName(QStringView fileName, const RelatedIdentity& app) {
    const QStringView stem = Matcher::Folded::withoutNameSuffix(fileName);
    const auto withPart = [&](const QString& name) { return isNameWithPart(stem, name); };
    return anyOf(app.names, withPart) || anyOf(app.squashedNames, withPart);
}

bool isNameVariant(QStringView fileName, const RelatedIdentity& app) {
    const QStringView stem = Matcher::Folded::withoutNameSuffix(fileName);
    // Refused before the other rules run, so an executable or core that equals one of the names is
    // no variant.
    if (app.names.contains(stem.toString()))
        return false;
    const auto glued = [&](const QString& name) { return hasGluedSuffix(stem, name); };
    const auto logOfPart = [&](const QString& name) { return isLogOfPart(fileName, stem, name); };
    return isNamedAfterExecutable(stem, app) || hasSameCore(stem, app) || anyOf(app.names, glued) ||
           anyOf(app.squashedNames, glued) || anyOf(app.names, logOfPart);
}

// The child's own spacing is kept, so for "foo" the folder "foo2023.1" passes but "foo 2023" does
// not.
bool isVersionedProductFolder(QStringView childName, const RelatedIdentity& app) {
    return anyOf(app.squashedNames, [&](const QString& name) {
        return childName.size() > name.size() && childName.startsWith(name) &&
               isVersionText(childName.sliced(name.size())) && isUsableName(name);
    });
}

bool isCrashReporterPlist(QStringView fileName, const RelatedIdentity& app) {
    if (!fileName.endsWith(u".plist"))
        return false;
    const QStringView stem = fileName.chopped(6);
    const auto isReportOf = [&](const QString& program) {
        const qsizetype start = program.size() + 1;
        // At least eight characters must follow the underscore: for "foo", "foo_0a1b2c3d" is just
        // long enough. The length is checked before the stem is indexed.
        if (program.isEmpty() || stem.size() < start + 8 || !stem.startsWith(program) ||
            stem[program.size()] != u'_')
            return false;
        const QStringView rest = stem.sliced(start);
        // "foo_settings" is long enough too, but fails here on its "s".
        return std::all_of(rest.begin(), rest.end(), isHexOrDash) && isUsableName(program);
    };
    return anyOf(app.names, isReportOf) || isReportOf(app.executableName);
}

bool isCrashFolderChild(QStringView folderName, QStringView childName, const RelatedIdentity& app) {
    static const QList<QString> collectors{"sentrycrash", "kscrashreports", "kscrash"};
    if (!collectors.contains(folderName.toString()))
        return false;
    const QString child = childName.toString();
    // The child must match whole, and the collector's folder stands in for the usability test.
    return app.names.contains(child) || (!app.bundleID.isEmpty() && child == app.bundleID) ||
           (!app.executableName.isEmpty() && child == app.executableName);
}

} // namespace RelatedRules
