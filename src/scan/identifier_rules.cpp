#include "scan/matcher.h"
#include "scan/related_rules.h"

#include <QList>

#include <algorithm>
#include <array>

namespace RelatedRules {

namespace {

constexpr qsizetype teamIdentifierLength = 10;

// Team identifiers are ten letters and digits; a word of ten letters is no team identifier.
bool startsWithTeamIdentifier(QStringView name) {
    if (name.size() <= teamIdentifierLength + 1 || name[teamIdentifierLength] != u'.')
        return false;
    const QStringView team = name.first(teamIdentifierLength);
    const auto isAsciiLetterOrDigit = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    };
    return std::all_of(team.begin(), team.end(), isAsciiLetterOrDigit) &&
           std::any_of(team.begin(), team.end(), [](QChar c) { return c.isDigit(); });
}

// What may follow an identifier in a file name.
QStringView identifierStem(QStringView name) {
    static constexpr std::array suffixes{u".plist.lockfile", u".plist", u".savedstate",
                                         u".binarycookies",  u".bom",   u".json"};
    for (const char16_t* suffix : suffixes) {
        if (name.endsWith(QStringView(suffix)))
            return name.chopped(QStringView(suffix).size());
    }
    return name;
}

QStringView identifierIn(QStringView fileName) {
    return identifierStem(withoutGroupPrefixes(fileName));
}

// `text` is `identifier`, or begins with it and a full stop.
bool startsWithIdentifier(QStringView text, QStringView identifier) {
    return !identifier.isEmpty() && text.startsWith(identifier) &&
           (text.size() == identifier.size() || text[identifier.size()] == u'.');
}

bool isAllDigits(QStringView text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

QStringView firstComponent(QStringView text) {
    const qsizetype dot = text.indexOf(u'.');
    return dot < 0 ? text : text.first(dot);
}

bool hasGluedSuffix(QStringView stem, QStringView identifier) {
    if (identifier.isEmpty() || stem.size() <= identifier.size() || !stem.startsWith(identifier))
        return false;
    const QStringView rest = firstComponent(stem.sliced(identifier.size()));
    if (rest.front() == u'-' || rest.front() == u'_')
        return rest.size() > 1 && !isSiblingEditionWord(rest.sliced(1));
    return isAllDigits(rest);
}

// Words in the names of the parts a product installs beside itself.
constexpr std::array installedPartWords{
    u"helper", u"agent",     u"update", u"install", u"launch", u"login",   u"daemon", u"service",
    u"xpc",    u"extension", u"plugin", u"crash",   u"shipit", u"browser", u"widget", u"quicklook"};

bool namesAnInstalledPart(QStringView text) {
    return std::any_of(installedPartWords.begin(), installedPartWords.end(),
                       [&](const char16_t* word) { return text.contains(QStringView(word)); });
}

bool startsWithInstalledPart(QStringView text) {
    return std::any_of(installedPartWords.begin(), installedPartWords.end(),
                       [&](const char16_t* word) { return text.startsWith(QStringView(word)); });
}

// "com.vendor.karabiner-manager" for Karabiner: the vendor's identifier of a part of the
// product, but not of one of its separately installed editions ("com.vendor.productbeta").
bool namesThisProduct(QStringView component, const RelatedIdentity& app) {
    return std::any_of(app.productWords.begin(), app.productWords.end(), [&](const QString& word) {
        if (!component.startsWith(word))
            return false;
        QStringView after = component.sliced(word.size());
        if (!after.isEmpty() && (after.front() == u'-' || after.front() == u'_'))
            after = after.sliced(1);
        return !isSiblingEditionWord(after);
    });
}

bool isFamilyIdentifier(QStringView stem, const RelatedIdentity& app) {
    const QList<QStringView> parts = stem.split(u'.');
    if (parts.size() < 3 || !isHostWord(parts[1]))
        return false;
    const QString product = parts[2].toString();
    return app.squashedNames.contains(product) ||
           (!app.executableName.isEmpty() && product == app.executableName);
}

// "<team>.product": a group container that a team named after the product alone.
bool isTeamGroupOfProduct(QStringView fileName, QStringView stem, const RelatedIdentity& app) {
    return startsWithTeamIdentifier(fileName) && app.squashedNames.contains(stem.toString()) &&
           Matcher::Folded::isUsableName(stem);
}

// A list kept per program, named after the application's identifier or a helper's.
bool namesAppOrHelper(QStringView stem, const RelatedIdentity& app) {
    return startsWithIdentifier(stem, app.bundleID) ||
           std::any_of(app.helperBundleIDs.begin(), app.helperBundleIDs.end(),
                       [&](const QString& helper) { return startsWithIdentifier(stem, helper); });
}

// A folder or property list named like the vendor, alone or with one of its installed parts.
bool isNamedLikeVendor(QStringView fileName, QStringView vendorWord) {
    using namespace Matcher::Folded;
    if (vendorWord.isEmpty() || !isUsableName(vendorWord))
        return false;
    if (nameMatches(fileName, vendorWord))
        return true;
    const QStringView stem = withoutNameSuffix(fileName);
    if (stem.size() <= vendorWord.size() || !stem.startsWith(vendorWord))
        return false;
    QStringView rest = stem.sliced(vendorWord.size());
    if (rest.front() == u' ' || rest.front() == u'-' || rest.front() == u'_')
        rest = rest.sliced(1);
    return startsWithInstalledPart(rest);
}

} // namespace

bool mayRelate(QStringView fileName, const RelatedIdentity& app) {
    return std::any_of(app.needles.begin(), app.needles.end(),
                       [&](const QString& needle) { return fileName.contains(needle); });
}

QStringView withoutGroupPrefixes(QStringView fileName) {
    if (startsWithTeamIdentifier(fileName))
        fileName = fileName.sliced(teamIdentifierLength + 1);
    if (fileName.startsWith(u"group."))
        fileName = fileName.sliced(6);
    return fileName;
}

bool isSameVendor(QStringView fileName, const RelatedIdentity& app) {
    const QStringView stem = identifierIn(fileName);
    if (!startsWithIdentifier(stem, app.vendorPrefix))
        return false;
    if (stem.size() == app.vendorPrefix.size())
        return true;
    // The identifier with letters glued on names another edition ("com.vendor.appbeta").
    if (stem.size() > app.bundleID.size() && stem.startsWith(app.bundleID) &&
        stem[app.bundleID.size()].isLetterOrNumber())
        return false;
    // Anything else of the vendor may be another of its products, installed or not; a part
    // named below another product ("com.vendor.other.agent") is that product's.
    const QStringView rest = firstComponent(stem.sliced(app.vendorPrefix.size() + 1));
    return namesAnInstalledPart(rest) || namesThisProduct(rest, app);
}

bool isOtherEditionIdentifier(QStringView fileName, QStringView bundleID) {
    const QStringView stem = identifierIn(fileName);
    if (bundleID.isEmpty() || stem.size() <= bundleID.size() || !stem.startsWith(bundleID))
        return false;
    QStringView rest = stem.sliced(bundleID.size());
    if (rest.front() == u'.' || rest.front() == u'-' || rest.front() == u'_' ||
        rest.front() == u' ')
        rest = rest.sliced(1);
    return isSiblingEditionWord(firstComponent(rest));
}

bool isVendorFolder(QStringView fileName, const RelatedIdentity& app) {
    return isNamedLikeVendor(fileName, app.vendorWord);
}

bool isVendorWide(QStringView fileName, QStringView vendorPrefix, QStringView vendorWord) {
    const QStringView stem = identifierIn(fileName);
    if (startsWithIdentifier(stem, vendorPrefix) &&
        (stem.size() == vendorPrefix.size() ||
         namesAnInstalledPart(firstComponent(stem.sliced(vendorPrefix.size() + 1)))))
        return true;
    return isNamedLikeVendor(fileName, vendorWord);
}

bool isIdentifierVariant(QStringView fileName, const RelatedIdentity& app) {
    const QStringView stem = identifierIn(fileName);
    return hasGluedSuffix(stem, app.bundleID) || startsWithIdentifier(stem, app.bareBundleID) ||
           isFamilyIdentifier(stem, app) || isTeamGroupOfProduct(fileName, stem, app);
}

bool isNativeMessagingHostsFolder(QStringView folderName) {
    return folderName == u"nativemessaginghosts";
}

bool isNativeMessagingHost(QStringView fileName, const RelatedIdentity& app) {
    if (!fileName.endsWith(u".json"))
        return false;
    return namesAppOrHelper(fileName.chopped(5), app);
}

bool isRecentDocumentsFolder(QStringView folderName, QStringView childName) {
    return folderName == u"com.apple.sharedfilelist" &&
           childName == u"com.apple.lssharedfilelist.applicationrecentdocuments";
}

bool isRecentDocumentsList(QStringView fileName, const RelatedIdentity& app) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QStringView extension = fileName.sliced(dot + 1);
    if (!extension.startsWith(u"sfl") ||
        (extension.size() > 3 && !isAllDigits(extension.sliced(3))))
        return false;
    const QStringView stem = fileName.first(dot);
    return namesAppOrHelper(stem, app) || startsWithIdentifier(stem, app.bareBundleID);
}

} // namespace RelatedRules
