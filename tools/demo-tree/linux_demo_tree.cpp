/*
 * Turns the Linux catalogue into files on disk. write() makes the demo Home, writes the files of
 * the applications and then those of the other entries, and ends with the dpkg database.
 * Everything goes through one TreeWriter, which keeps the first failure, so no step here checks
 * for errors.
 */
#include "linux_demo_tree.h"

#include "linux_catalogue.h"

#include <QStringList>

using namespace Qt::StringLiterals;
using namespace LinuxCatalogue;

namespace LinuxDemoTree {

namespace {

// The writer takes paths relative to its root, so the leading slash goes: "/usr/bin/x" becomes
// "usr/bin/x". For "~/x" only the tilde goes, which gives homeFolder() + "/x".
QString treePath(const QString& diskPath) {
    if (diskPath.startsWith(u"~/"))
        return homeFolder() + diskPath.mid(1);
    return diskPath.mid(1);
}

void writeFile(TreeWriter& writer, const File& file) {
    if (file.text.isEmpty())
        writer.randomFile(treePath(file.path), file.size, file.executable);
    else
        writer.file(treePath(file.path), file.text, file.executable);
}

// What dpkg-query reads: the status of every package and the list of the files each owns.
void writePackageDatabase(TreeWriter& writer, const QList<Package>& packages) {
    QStringList status;
    for (const Package& package : packages) {
        status.append(
            u"Package: %1\nStatus: install ok installed\nPriority: optional\n"
            "Section: misc\nInstalled-Size: 2048\nMaintainer: Ornivex demo "
            "<demo@ornivex.app>\nArchitecture: amd64\nVersion: %2\n"
            "Description: %1 for the Ornivex demo\n"_s.arg(package.name, package.version));
        writer.file(u"var/lib/dpkg/info/"_s + package.name + u".list"_s,
                    package.paths.join(u'\n').toUtf8() + '\n');
    }
    // Each stanza ends in a newline and the join adds another, which makes the blank line that
    // separates packages.
    writer.file(u"var/lib/dpkg/status"_s, status.join(u'\n').toUtf8());
    writer.folder(u"var/lib/dpkg/updates"_s);
}

} // namespace

int write(TreeWriter& writer) {
    const QList<App> installed = apps(writer.root());
    writer.folder(homeFolder());
    for (const App& app : installed) {
        for (const File& file : app.files)
            writeFile(writer, file);
    }
    for (const Entry& entry : entries(writer.root())) {
        for (const File& file : entry.files)
            writeFile(writer, file);
    }
    writePackageDatabase(writer, packages(writer.root()));
    // The count is the same after a failed write; only writer.error() tells the two apart.
    return int(installed.size());
}

} // namespace LinuxDemoTree
