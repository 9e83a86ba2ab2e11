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

// A second identifier component that names a hosting service or a framework, not a vendor.
bool isHostWord(QStringView word);

// A name without its trailing version numbers and platform words ("sublime text 3" and
// "docker desktop" give "sublime text" and "docker"); the name itself when nothing trails.
QString nameCore(const QString& name);
