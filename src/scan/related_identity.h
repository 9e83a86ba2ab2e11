#pragma once

#include "catalogue/app_identity.h"

#include <QList>
#include <QString>

// What the deeper search recognises an application by, beyond its exact identifiers and
// names. Derived once per scan from an identity whose fields are already folded for matching.
struct RelatedIdentity {
    QString displayName;
    QString bundleID; // empty when the application declares none
    QList<QString> helperBundleIDs;
    QString vendorPrefix;           // "com.vendor"; empty when it would be the identifier itself
    QString vendorWord;             // the vendor's own component of the identifier
    QString bareBundleID;           // the identifier without a version glued to its end
    QList<QString> identifierWords; // the identifier's components after the first
    QList<QString> names;           // the exact names, as the identity holds them
    QList<QString> squashedNames;   // every name written without its spaces
    QList<QString> nameCores;       // every name without trailing versions and platform words
    QList<QString> productWords;    // distinctive words of the names ("karabiner")
    QString executableName;         // empty when absent
    // What the product is also called: its names and its executable's name written without
    // spaces, and each without its version ("cleanshot" for CleanShot X).
    QList<QString> productNames;
    // The identifier's last component where it names the product ("codex" for
    // com.vendor.codex); empty when it is a platform word, a version or the vendor itself.
    QString identifierName;
    // The first word of a name of several words, where a product family often stands
    // ("android" for "android studio"); empty when there is none or it is too common.
    QString familyWord;
    // The vendor's identifier read as an internet domain ("vendor.com" for com.vendor).
    QString vendorDomain;
    // The vendor's word without what a vendor adds to a product's name for its domain
    // ("dropbox" for getdropbox, "postman" for postmanlabs).
    QString vendorProduct;
    // Whether what the application's identifier says makes the vendor and the product one:
    // a platform word after the vendor (net.vendor.app), the vendor's name repeated
    // (org.vendor.vendor), a vendor named like the product, or a product named like the
    // vendor's domain ("vendor.net"). Then every identifier of the vendor is the product's.
    bool vendorIsProduct = false;
    // "com.vendor." for an identifier that ends in a version alone (com.vendor.4), so that
    // the other versions' identifiers are known; empty otherwise.
    QString versionedPrefix;
    // Every name that a related rule attributes to the application contains one of these,
    // which lets a scan pass over the many unrelated names at the cost of a few searches.
    QList<QString> needles;
};

RelatedIdentity relatedIdentity(const AppIdentity& folded);

// The identifier's first two components, or three where the second names a hosting service
// rather than a vendor ("io.github.someone"); empty when the identifier has no more than that.
QString vendorPrefix(const QString& bundleID);

// A word that names a separately installed edition ("canary", "insiders", "community").
bool isSiblingEditionWord(QStringView word);

// A component of an identifier that says which platform or build it is, not which product
// ("app", "desktop", "macos").
bool isPlatformWord(QStringView word);

// The vendor's word without a call to action before it or a company word after it, where
// something of at least three characters remains ("getdropbox" gives "dropbox").
QString vendorProductOf(const QString& vendorWord);

// The vendor's identifier as its internet domain ("gog.com" for com.gog); empty when the
// vendor's identifier is not of two components.
QString domainOf(const QString& vendorPrefix);

// A second identifier component that names a hosting service or a framework, not a vendor.
bool isHostWord(QStringView word);

// A name without its trailing version numbers and platform words ("sublime text 3" and
// "docker desktop" give "sublime text" and "docker"); the name itself when nothing trails.
QString nameCore(const QString& name);
