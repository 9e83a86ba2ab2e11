/*
 * Writes a whole demo disk into a new or empty folder and reports what became of it. write()
 * checks the scale, the layout and the target before anything is created, then hands one
 * TreeWriter to the Linux or the macOS branch. The macOS branch writes the catalogue's bundles and
 * items, then the benchmark files, and above scale 1 a crowd of generated applications and
 * entries. The writer carries the root, the totals and the error through all steps, so its error
 * is read once, at the end.
 */
#include "demo_tree.h"

#include "app_icon.h"
#include "base/file_path.h"
#include "catalogue/scan_location.h"
#include "demo_catalogue.h"
#include "linux_demo_tree.h"
#include "seeded_random.h"
#include "tree_writer.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <optional>

using namespace Qt::StringLiterals;
using namespace DemoCatalogue;

namespace DemoTree {

namespace {

// Per unit of scale: files in the benchmark application's leftover folders; and, from
// scale 2 on, generated applications and unrelated entries in every scan location.
constexpr qint64 benchmarkFilesPerScale = 2000;
constexpr int sampleAppsPerScale = 5;
constexpr int retiredEntriesPerScale = 45;

const QString homeFolder = u"Users/demo"_s;

// "~/Library/Caches" -> "Users/demo/Library/Caches"; "/Library/Caches" -> "Library/Caches".
QString treePath(const QString& diskPath) {
    // Only the "~" is dropped, so the slash after it joins the two parts. Any other path must
    // start with "/", as its first character is cut off unchecked.
    if (diskPath.startsWith(u"~/"))
        return homeFolder + diskPath.mid(1);
    return diskPath.mid(1);
}

QString lastComponent(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// "/Applications/Beacon.app" passes; Beacon Helper.app inside it does not, because its path
// contains ".app/".
bool isTopLevelApp(const QString& path) {
    return path.endsWith(u".app") && !path.contains(u".app/");
}

// `iconNumber` gives the bundle an icon of its own; without one it shows the generic icon.
void writeBundle(TreeWriter& writer, const Bundle& bundle, std::optional<int> iconNumber = {}) {
    const QString contents = treePath(bundle.path) + u"/Contents"_s;
    const QString packageType = bundle.path.endsWith(u".app") ? u"APPL"_s : u"XPC!"_s;
    QVariantMap info{
        {u"CFBundleExecutable"_s, bundle.executable},
        {u"CFBundleInfoDictionaryVersion"_s, u"6.0"_s},
        {u"CFBundlePackageType"_s, packageType},
        {u"CFBundleShortVersionString"_s, bundle.version},
        {u"CFBundleVersion"_s, bundle.version},
        {u"LSMinimumSystemVersion"_s, u"13.0"_s},
    };
    // Empty fields leave their key out, since an empty value would be a different case from a
    // missing one.
    if (!bundle.bundleName.isEmpty())
        info.insert(u"CFBundleName"_s, bundle.bundleName);
    if (!bundle.displayName.isEmpty())
        info.insert(u"CFBundleDisplayName"_s, bundle.displayName);
    if (!bundle.identifier.isEmpty())
        info.insert(u"CFBundleIdentifier"_s, bundle.identifier);
    if (iconNumber) {
        info.insert(u"CFBundleIconFile"_s, u"AppIcon"_s);
        writer.file(contents + u"/Resources/AppIcon.icns"_s, AppIcon::icns(*iconNumber));
    }
    writer.plist(contents + u"/Info.plist"_s, info, bundle.infoFormat);
    writer.file(contents + u"/PkgInfo"_s, (packageType + u"????"_s).toLatin1());
    writer.randomFile(contents + u"/MacOS/"_s + bundle.executable, bundle.executableSize, true);
}

QVariantMap launchJob(const QString& label, const QString& program) {
    return {{u"Label"_s, label},
            {u"ProgramArguments"_s, QVariantList{program}},
            {u"RunAtLoad"_s, true}};
}

QVariantMap receiptInfo(const QString& package, const QString& version) {
    return {{u"InstallDate"_s, QDateTime({2024, 3, 4}, {9, 30}, Qt::UTC)},
            {u"InstallPrefixPath"_s, u"/"_s},
            {u"InstallProcessName"_s, u"installer"_s},
            {u"PackageFileName"_s, package + u".pkg"_s},
            {u"PackageIdentifier"_s, package},
            {u"PackageVersion"_s, version}};
}

QVariantMap preferences(const QString& path, qint64 stateSize) {
    QVariantMap values{{u"NSWindow Frame Main"_s, u"120 240 1180 760 0 0 1920 1055 "_s},
                       {u"SUHasLaunchedBefore"_s, true}};
    // The path seeds the bytes, so two preference files of the same size do not share one state.
    if (stateSize > 0)
        values.insert(u"SavedState"_s, SeededRandom(path).bytes(stateSize));
    return values;
}

void writeItem(TreeWriter& writer, const Item& item) {
    const QString path = treePath(item.path);
    switch (item.shape) {
    case Shape::data:
        return writer.randomFile(path, item.size);
    case Shape::folder:
        return writer.folder(path);
    case Shape::preferences:
        return writer.plist(path, preferences(path, item.size), item.format);
    case Shape::launchJob: {
        // Absolute, under the tree's root: the scanner compares launch targets with bundle
        // paths inside the tree when the tree is the demo root.
        const QString label = lastComponent(path).chopped(QStringLiteral(".plist").size());
        return writer.plist(path, launchJob(label, writer.absolute(treePath(item.text))),
                            item.format);
    }
    case Shape::receipt:
        // A receipt is the one item that becomes two files; ".bom" and ".plist" are added to the
        // full name, which already ends in ".pkg".
        writer.randomFile(path + u".bom"_s, item.size);
        return writer.plist(path + u".plist"_s, receiptInfo(lastComponent(path), item.text));
    case Shape::link:
        return writer.link(path, item.text);
    }
}

void writeBenchmarkFiles(TreeWriter& writer, int scale) {
    const QList<BenchmarkFolder>& folders = benchmarkFolders();
    const qint64 total = benchmarkFilesPerScale * scale;
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const BenchmarkFolder& folder = folders[i];
        // The first rows take one file more until the remainder is used up, so the counts add up
        // to the total exactly.
        const qint64 count = total / folders.size() + (i < total % folders.size() ? 1 : 0);
        // File 1234 of a folder ends up as "01/001234" plus the extension: the sub-folder is the
        // number divided by 1000. Numbering starts again at 0 in each folder.
        const QString base = treePath(folder.path) + u'/' + folder.layout + u'/';
        SeededRandom sizes(folder.path);
        // A thousand files to a sub-folder, as large stores keep them.
        for (qint64 n = 0; n < count; ++n)
            writer.randomFile(base + u"%1/%2%3"_s.arg(n / 1000, 2, 10, QLatin1Char('0'))
                                         .arg(n, 6, 10, QLatin1Char('0'))
                                         .arg(folder.extension),
                              sizes.between(16, 2047));
    }
}

// One entry named `stem` in a scan location, shaped as that location's entries are.
void writeEntry(TreeWriter& writer, const QString& location, const ScanLocation& row,
                const QString& stem, const QString& program) {
    const QString entry = location + u'/' + stem;
    const qint64 size = SeededRandom(entry).between(16, 511);
    // Comes before the switch, so a location for launch jobs gets a job whatever its category is.
    if (row.launchPlists)
        return writer.plist(entry + u".plist"_s, launchJob(stem, program));
    switch (row.category) {
    case LeftoverCategory::receipts:
        return writer.plist(entry + u".pkg.plist"_s, receiptInfo(stem + u".pkg"_s, u"1.0"_s));
    case LeftoverCategory::preferences:
        return writer.plist(entry + u".plist"_s, preferences(entry, size),
                            PropertyList::Format::binary);
    case LeftoverCategory::savedState:
        return writer.randomFile(entry + u".savedState/windows.plist"_s, size);
    case LeftoverCategory::logs:
        return writer.randomFile(row.crashReports ? entry + u"_2024-05-01-101010_demo-mac.ips"_s
                                                  : entry + u".log"_s,
                                 size);
    default:
        // Nested locations get a folder named after the stem with one file inside; in others the
        // entry is itself the file.
        return writer.randomFile(row.nested ? entry + u"/state.db"_s : entry, size);
    }
}

// Applications named by number, and entries in every scan location that belong either to
// them or to nothing installed: what a scan has to sift through on a crowded disk.
int writeCrowd(TreeWriter& writer, int scale) {
    const FilePath root(writer.root());
    const QList<ScanLocation> rows = scanLocations(root.appending(homeFolder), root);
    // Cuts the root and the slash after it, as the writer takes paths relative to the root: with
    // root "/tmp/demo", "/tmp/demo/Library/Caches" becomes "Library/Caches".
    const auto relative = [&](const ScanLocation& row) {
        return row.url.path().mid(writer.root().size() + 1);
    };
    // Scale 2 gives 10 applications and, further down, 90 retired names, each with an entry in
    // every scan location.
    const int apps = sampleAppsPerScale * scale;
    for (int i = 1; i <= apps; ++i) {
        const QString number = u"%1"_s.arg(i, 4, 10, QLatin1Char('0'));
        const Bundle bundle{u"/Applications/Sample App "_s + number + u".app"_s,
                            u"Sample App "_s + number,
                            {},
                            u"com.sample.app"_s + number,
                            u"1.0."_s + QString::number(i),
                            u"SampleApp"_s + number,
                            4096 + 512 * (i % 16)};
        writeBundle(writer, bundle);
        const QString program =
            writer.absolute(treePath(bundle.path) + u"/Contents/MacOS/"_s + bundle.executable);
        for (const ScanLocation& row : rows)
            writeEntry(writer, relative(row), row, bundle.identifier, program);
    }
    // These programs keep a path outside the tree and no bundle is written for them, so the
    // entries belong to nothing installed.
    for (int i = 1; i <= retiredEntriesPerScale * scale; ++i) {
        const QString stem = u"com.retired.tool%1"_s.arg(i, 5, 10, QLatin1Char('0'));
        for (const ScanLocation& row : rows)
            writeEntry(writer, relative(row), row, stem, u"/usr/local/libexec/"_s + stem);
    }
    return apps;
}

// The number of applications written.
int writeMacTree(TreeWriter& writer, int scale) {
    int apps = 0;
    // The hand-made applications have icons of their own; the crowd of generated ones that
    // the larger scales add keeps the generic icon, as their trees are for measuring.
    for (const Bundle& bundle : bundles()) {
        const bool isApp = isTopLevelApp(bundle.path);
        // The count so far doubles as the icon number, so it must be raised only after the bundle
        // is written. Nested bundles get no icon and are not counted.
        writeBundle(writer, bundle, isApp ? std::optional(apps) : std::nullopt);
        apps += isApp ? 1 : 0;
    }
    for (const Item& item : items())
        writeItem(writer, item);
    writeBenchmarkFiles(writer, scale);
    if (scale > 1)
        apps += writeCrowd(writer, scale);
    return apps;
}

Result refused(const QString& root, const QString& why) {
    return {Outcome::refused, root, {}, root + u' ' + why};
}

} // namespace

Result write(const QString& dir, int scale, Layout layout) {
    const QString root = FilePath(QDir::current().absoluteFilePath(dir)).standardised().path();
    if (scale < 1 || scale > maximumScale)
        return {Outcome::failed, root, {}, u"scale must be from 1 to %1"_s.arg(maximumScale)};
    if (layout == Layout::linux && scale != 1)
        return {Outcome::failed, root, {}, u"the Linux tree has scale 1 alone"_s};
    const QFileInfo info(root);
    // exists() follows links and is false for a dangling one, so isSymLink() is needed to refuse
    // that too. A link to a folder passes, as isDir() follows it.
    if (info.exists() || info.isSymLink()) {
        if (!info.isDir())
            return refused(root, u"exists and is not a folder"_s);
        const QDir folder(root);
        // An unreadable folder could look empty, hence the first check. Hidden and system entries
        // count as well, so a folder holding just a dot file is refused.
        if (!folder.isReadable() ||
            !folder.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            return refused(root, u"is not empty; give a new or empty folder"_s);
    } else if (!QDir().mkpath(root)) {
        return {Outcome::failed, root, {}, u"cannot create "_s + root};
    }

    TreeWriter writer(root);
    const int apps = layout == Layout::linux ? LinuxDemoTree::write(writer)
                                             : writeMacTree(writer, scale);
    // Taken before the error check, so a failed run still reports how much was written. What is
    // already on the disk stays there.
    const Summary summary{apps, writer.files(), writer.bytes()};
    if (!writer.error().isEmpty())
        return {Outcome::failed, root, summary, writer.error()};
    return {Outcome::written, root, summary, {}};
}

} // namespace DemoTree
