#pragma once

#include "catalogue/app_kind.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The hand-made Linux desktop of the demo tree: an application of every kind that installs
// one, what each left behind, and files every application shares, which no scan may take.
// Paths are written as on the disk the tree imitates: "~/" is the demo Home (home/demo), any
// other path lies below the tree's root. Desktop entries name programs and icons by their
// absolute path inside the tree, as if the tree were the disk, so the catalogue is made for
// one root.
namespace LinuxCatalogue {

struct File {
    QString path;
    qint64 size = 0; // seeded bytes of this size, unless `text` is given
    QByteArray text;
    bool executable = false;
};

// What installed an application, as the tree lays it out.
enum class Source { package, systemFlatpak, userFlatpak, snap, appImage, userEntry, systemEntry };

struct App {
    Source source = Source::package;
    QString name; // as the sidebar lists it
    QString id; // the desktop file id, the Flatpak id or the snap's name; empty for a bare AppImage
    QString package; // the distribution package, for `Source::package`
    // What its installer put on the disk and removes again: never a leftover.
    QList<File> files;
};

// One entry as the scan reports it: a leftover of `app` (of an application that is gone when
// `apps` does not list it), or, with `app` empty, a decoy that must stay, for `reason`.
struct Entry {
    QString app;
    QString path;
    QList<File> files; // the files written for it, at or below `path`
    QString reason;
    QString package; // a decoy a package owns: its files join that package's list
};

struct Package {
    QString name;
    QString version;
    QList<QString> paths; // as dpkg lists them: every folder on the way, then the files
};

const QString& homeFolder(); // "home/demo", below the root

// `root`: the absolute, standardised folder the tree is written into.
QList<App> apps(const QString& root);
QList<Entry> entries(const QString& root);
QList<Package> packages(const QString& root);

// The AppKind the application's source gives it in the list.
AppKind kindOf(Source source);

} // namespace LinuxCatalogue
