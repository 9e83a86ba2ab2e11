#pragma once

#include "scan/related_identity.h"

#include <QStringView>

// The rules of the deeper search. Each decides for one folded entry name whether it is
// plausibly the application's although no exact rule says so; the callers decide where each
// rule applies and what yields to what.
namespace RelatedRules {

// Whether any rule below could attribute the name to the application; false for most names.
bool mayRelate(QStringView fileName, const RelatedIdentity& app);

// The name without a leading team identifier ("2bua8c4s2c.") and then a leading "group.".
QStringView withoutGroupPrefixes(QStringView fileName);

// "2bua8c4s2c.com.vendor", "group.com.vendor.plist", "com.vendor.softwareupdate",
// "com.vendor.product-manager": the vendor's own group, a part that products install beside
// themselves, or another part of this product. Other identifiers of the vendor are left out:
// they may name another of its products, installed or not.
bool isSameVendor(QStringView fileName, const RelatedIdentity& app);
// "zoomphone" for us.zoom.xos, whose vendor is the product: the vendor's word with another
// word glued on, alone or after a team identifier. `stem` without its extension.
bool isGluedToVendorProduct(QStringView stem, const RelatedIdentity& app);
// "com.dropbox.tagger" for com.getdropbox.dropbox, "com.android.emulator" for Android
// Studio, "jetbrains.idea.…" for com.jetbrains.intellij: another identifier family of the
// product, named after the product, the first word of its name, or the vendor without its
// domain.
bool isOtherIdentifier(QStringView fileName, const RelatedIdentity& app);
// A folder or property list named like the vendor itself ("riot" for im.riot.app).
// Also the vendor's name with one of its installed parts ("zoomupdater", "zoominstall.log").
bool isVendorFolder(QStringView fileName, const RelatedIdentity& app);
// Whether `isSameVendor` or `isVendorFolder` could hold for some product of the vendor by
// what the vendor's identifier and name alone say: its own group, a part that products install
// beside themselves, a folder named like it. Whatever else they hold for names the product.
bool isVendorWide(QStringView fileName, QStringView vendorPrefix, QStringView vendorWord);
// "com.vendor.app.beta", "com.vendor.appcanary", "com.vendor.app-ce": the identifier of
// another edition of the application, which that edition's leftovers carry whether or not it
// is still installed. `bundleID` folded for matching.
bool isOtherEditionIdentifier(QStringView fileName, QStringView bundleID);
// The identifier with something glued on ("com.vendor.app-launcher", "com.vendor.app2",
// "com.vendor.appagent"), the identifier without its version ("com.vendor.tower" for
// com.vendor.tower3) or with another one ("com.vendor.3" for com.vendor.4), the same product
// under a framework's family ("com.electron.product"), a team's group named after the
// product ("2bua8c4s2c.product"), or a part after an identifier of two components
// ("vendor.id.shipit").
bool isIdentifierVariant(QStringView fileName, const RelatedIdentity& app);

// Named like another version or edition of the application ("sublime text 3", "alfred" for
// "alfred 5"), with something glued on ("figma-desktop", "iterm2"), like its executable, or
// a log of one of its parts ("little snitch agent.log").
bool isNameVariant(QStringView fileName, const RelatedIdentity& app);
// "PrismLauncher" and "prism-launcher" for Prism Launcher, "Codex" for com.vendor.codex,
// "Minecraft Launcher" for com.vendor.minecraftlauncher, "Sublime Text (Safe Mode)": the
// application under another spelling of its name, the name its identifier gives it, or with
// the mode it ran in.
bool isOtherName(QStringView fileName, const RelatedIdentity& app);
// "LittleSnitchDaemon.log", "notion-updater", "Microsoft Teams Helper (Renderer)": named
// after a part that the application installs beside itself.
bool isPartName(QStringView fileName, const RelatedIdentity& app);
// Whether the text begins with a word that names such a part ("helper", "updater", ...).
bool startsWithInstalledPart(QStringView text);
// A child of a vendor folder named like the application without spaces and followed by a
// version ("androidstudio2026.1").
bool isVersionedProductFolder(QStringView childName, const RelatedIdentity& app);

// A crash reporter's property list, "<program>_<uuid>.plist".
bool isCrashReporterPlist(QStringView fileName, const RelatedIdentity& app);
// A crash collector's folder for the application ("sentrycrash" / "<app>").
bool isCrashFolderChild(QStringView folderName, QStringView childName, const RelatedIdentity& app);

// The folder in which a web browser looks for the programs its extensions may talk to.
bool isNativeMessagingHostsFolder(QStringView folderName);
// "<identifier>.json" there, registered by the application or one of its helpers.
bool isNativeMessagingHost(QStringView fileName, const RelatedIdentity& app);

// Whether the child of a folder is where the system keeps recent documents per application.
bool isRecentDocumentsFolder(QStringView folderName, QStringView childName);
// "<identifier>.sfl3" in that folder, for the application, one of its helpers or an earlier
// version of its identifier.
bool isRecentDocumentsList(QStringView fileName, const RelatedIdentity& app);

} // namespace RelatedRules
