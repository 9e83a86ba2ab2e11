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

// Words in the names of the parts a product installs beside itself.
constexpr std::array installedPartWords{
    u"helper", u"agent",     u"update", u"install", u"launch", u"login",   u"daemon", u"service",
    u"xpc",    u"extension", u"plugin", u"crash",   u"shipit", u"browser", u"widget", u"quicklook"};

bool namesAnInstalledPart(QStringView text) {
    return std::any_of(installedPartWords.begin(), installedPartWords.end(),
                       [&](const char16_t* word) { return text.contains(QStringView(word)); });
}

// "-launcher" and "_backup", a version ("2"), or letters that name an installed part
// ("agent", "macupdate"); letters alone may name another edition ("beta") or product.
bool hasGluedSuffix(QStringView stem, QStringView identifier) {
    if (identifier.isEmpty() || stem.size() <= identifier.size() || !stem.startsWith(identifier))
        return false;
    const QStringView rest = firstComponent(stem.sliced(identifier.size()));
    if (rest.isEmpty())
        return false;
    if (rest.front() == u'-' || rest.front() == u'_')
        return rest.size() > 1 && !isSiblingEditionWord(rest.sliced(1));
    return isAllDigits(rest) || (namesAnInstalledPart(rest) && !isSiblingEditionWord(rest));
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

// The product's name as a component, alone or with a part or a platform word glued on
// ("dockerdesktop", "docker-frontend"), never with another edition's word.
bool namesProduct(QStringView component, const RelatedIdentity& app) {
    return std::any_of(app.productNames.begin(), app.productNames.end(), [&](const QString& name) {
        if (!component.startsWith(name))
            return false;
        QStringView rest = component.sliced(name.size());
        if (rest.isEmpty())
            return true;
        const bool separated = rest.front() == u'-' || rest.front() == u'_';
        if (separated)
            rest = rest.sliced(1);
        return !rest.isEmpty() && !isSiblingEditionWord(rest) &&
               (separated || isPlatformWord(rest) || namesAnInstalledPart(rest));
    });
}

bool isFamilyIdentifier(QStringView stem, const RelatedIdentity& app) {
    const QList<QStringView> parts = stem.split(u'.');
    if (parts.size() < 3 || !isHostWord(parts[1]))
        return false;
    return namesProduct(parts[2], app) ||
           (!app.executableName.isEmpty() && parts[2] == app.executableName);
}

// A top-level domain in front of an identifier: a few letters.
bool isDomainWord(QStringView word) {
    return word.size() >= 2 && word.size() <= 4 &&
           std::all_of(word.begin(), word.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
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

// "vendor.com", the vendor's domain as a folder's name.
bool isNamedLikeDomain(QStringView fileName, QStringView domain, QStringView vendorWord) {
    return !domain.isEmpty() && Matcher::Folded::isUsableName(vendorWord) &&
           Matcher::Folded::nameMatches(fileName, domain);
}

// "com.vendor.3" for com.vendor.4: the identifier of another version.
bool isOtherVersion(QStringView stem, QStringView versionedPrefix) {
    if (versionedPrefix.isEmpty() || !stem.startsWith(versionedPrefix))
        return false;
    return isAllDigits(firstComponent(stem.sliced(versionedPrefix.size())));
}

// "vendor.id.ShipIt…": an identifier of two components with a part of the product after it,
// which the exact rules leave alone because after two components anything may follow.
bool isTwoComponentPart(QStringView stem, const RelatedIdentity& app) {
    if (!app.vendorPrefix.isEmpty() || app.bundleID.count(u'.') != 1 ||
        !startsWithIdentifier(stem, app.bundleID) || stem.size() == app.bundleID.size())
        return false;
    return startsWithInstalledPart(firstComponent(stem.sliced(app.bundleID.size() + 1)));
}

} // namespace

bool startsWithInstalledPart(QStringView text) {
    return std::any_of(installedPartWords.begin(), installedPartWords.end(),
                       [&](const char16_t* word) { return text.startsWith(QStringView(word)); });
}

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
    if (app.vendorIsProduct && startsWithTeamIdentifier(fileName) &&
        isGluedToVendorProduct(stem, app))
        return true;
    if (!startsWithIdentifier(stem, app.vendorPrefix))
        return false;
    if (stem.size() == app.vendorPrefix.size())
        return true;
    // The identifier with letters glued on names another edition ("com.vendor.appbeta").
    if (stem.size() > app.bundleID.size() && stem.startsWith(app.bundleID) &&
        stem[app.bundleID.size()].isLetterOrNumber())
        return false;
    const QStringView rest = firstComponent(stem.sliced(app.vendorPrefix.size() + 1));
    // A vendor that is the product has no other product for the rest to name.
    if (app.vendorIsProduct)
        return !isSiblingEditionWord(rest);
    // Anything else of the vendor may be another of its products, installed or not; a part
    // named below another product ("com.vendor.other.agent") is that product's.
    return namesAnInstalledPart(rest) || namesThisProduct(rest, app);
}

bool isGluedToVendorProduct(QStringView stem, const RelatedIdentity& app) {
    const QString& word = app.vendorProduct;
    if (!app.vendorIsProduct || word.size() < 4 || !stem.startsWith(word) ||
        !Matcher::Folded::isUsableName(word))
        return false;
    QStringView rest = stem.sliced(word.size());
    if (!rest.isEmpty() && (rest.front() == u' ' || rest.front() == u'-' || rest.front() == u'_'))
        rest = rest.sliced(1);
    return rest.size() >= 4 && rest.front().isLetter() && !isSiblingEditionWord(rest);
}

bool isOtherIdentifier(QStringView fileName, const RelatedIdentity& app) {
    const QStringView stem = identifierIn(fileName);
    const QList<QStringView> parts = stem.split(u'.');
    if (parts.size() < 2)
        return false;
    // "jetbrains.idea.…": the vendor's identifier without its domain, then a product word.
    if (parts[0] == app.vendorWord && !app.vendorWord.isEmpty() && parts.size() >= 3) {
        const QString second = parts[1].toString();
        return app.productWords.contains(second) || app.identifierWords.contains(second);
    }
    // "com.dropbox.…" for com.getdropbox.dropbox: a family named after the product itself, or
    // after the first word of its name, where products of a platform stand.
    if (parts.size() < 3 || !isDomainWord(parts[0]) || parts[1] == app.vendorWord ||
        isHostWord(parts[1]) || stem.startsWith(app.vendorPrefix + u'.'))
        return false;
    const QString family = vendorProductOf(parts[1].toString());
    return app.productNames.contains(family) ||
           (!app.familyWord.isEmpty() && family == app.familyWord);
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
    return isNamedLikeVendor(fileName, app.vendorWord) ||
           isNamedLikeDomain(fileName, app.vendorDomain, app.vendorWord) ||
           isGluedToVendorProduct(Matcher::Folded::withoutNameSuffix(fileName), app);
}

bool isVendorWide(QStringView fileName, QStringView vendorPrefix, QStringView vendorWord) {
    const QStringView stem = identifierIn(fileName);
    if (startsWithIdentifier(stem, vendorPrefix) &&
        (stem.size() == vendorPrefix.size() ||
         namesAnInstalledPart(firstComponent(stem.sliced(vendorPrefix.size() + 1)))))
        return true;
    return isNamedLikeVendor(fileName, vendorWord) ||
           isNamedLikeDomain(fileName, domainOf(vendorPrefix.toString()), vendorWord);
}

bool isIdentifierVariant(QStringView fileName, const RelatedIdentity& app) {
    const QStringView stem = identifierIn(fileName);
    return hasGluedSuffix(stem, app.bundleID) || startsWithIdentifier(stem, app.bareBundleID) ||
           isFamilyIdentifier(stem, app) || isTeamGroupOfProduct(fileName, stem, app) ||
           isOtherVersion(stem, app.versionedPrefix) || isTwoComponentPart(stem, app);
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
    // The folder holds nothing but lists, one per program, so a name that is the identifier
    // alone is one too.
    if (startsWithTeamIdentifier(fileName))
        fileName = fileName.sliced(teamIdentifierLength + 1);
    if (fileName == app.bundleID || app.helperBundleIDs.contains(fileName.toString()))
        return true;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QStringView extension = fileName.sliced(dot + 1);
    if (!extension.startsWith(u"sfl") ||
        (extension.size() > 3 && !isAllDigits(extension.sliced(3))))
        return false;
    const QStringView stem = fileName.first(dot);
    return namesAppOrHelper(stem, app) || startsWithIdentifier(stem, app.bareBundleID) ||
           (app.vendorIsProduct && startsWithIdentifier(stem, app.vendorPrefix)) ||
           isIdentifierVariant(stem, app) || isOtherIdentifier(stem, app);
}

} // namespace RelatedRules
