/*
 * Supplies the fixed tables from which demo_tree.cpp writes the macOS demo disk: application
 * bundles, the separate files and folders around them, and the leftover folders of one benchmark
 * application. The small helpers build Item values whose size and text fields mean something
 * different for each shape, and writeItem() later reads them by that shape. Nothing here touches
 * the disk. The tables depend on one another through plain strings: names, identifiers and program
 * paths in the item table repeat those in the bundle table, so a change to one has to be carried
 * into the other by hand.
 */
#include "demo_catalogue.h"

using namespace Qt::StringLiterals;
using PropertyList::Format;

namespace DemoCatalogue {

namespace {

// The initialisers go by position: shape, path, size, text, format. The text is left empty and the
// format at its default, since writeItem() reads neither for plain data. A size of zero is
// allowed, as for "/Applications/.localized". The content is not described here: the writer fills
// the file with generated bytes, so a name such as "Cache.db" or "Letter.awt" does not mean that
// the file has that format.
Item data(const QString& path, qint64 size) {
    return {Shape::data, path, size, {}};
}
// For a folder that has to exist although nothing is listed inside it, such as the Application
// Scripts folder of Pixel Forge. The folders around data files need no entry of their own in this
// table. writeItem() takes only the path from such an item, so the zero size is a filler.
Item folder(const QString& path) {
    return {Shape::folder, path, 0, {}};
}
// Preferences are binary on the disks this imitates.
Item preferences(const QString& path, qint64 stateSize) {
    // The format has to be passed, as an Item is XML by default. The size counts the saved state
    // alone, not the file: 1'210 for com.acme.writer.plist means 1210 bytes under the SavedState
    // key, with the window frame, the launch flag and the encoding of the list on top. A size of
    // zero would leave the SavedState key out altogether.
    return {Shape::preferences, path, stateSize, {}, Format::binary};
}
// The program goes into the text field, written in the same disk form as the paths; writeItem()
// makes it absolute below the tree's root. The job's label is not given here, because writeItem()
// takes it from the file name: "com.acme.writer.autosave.plist" gets the label
// "com.acme.writer.autosave". The path must therefore end in ".plist", as that many characters are
// cut off unchecked. The program is not checked against the tables either, so renaming a bundle or
// its executable means changing the jobs that start it.
Item launchJob(const QString& path, const QString& program, Format format = Format::xml) {
    return {Shape::launchJob, path, 0, program, format};
}
// `path` without extension: the receipt is a .bom and a .plist beside each other.
Item receipt(const QString& path, const QString& version, qint64 bomSize) {
    // The arguments come in another order than the fields: the size of the .bom goes into size,
    // the version into text. The path keeps its ".pkg", which is part of the package identifier.
    // For Acme Writer, "com.acme.writer.pkg" becomes "com.acme.writer.pkg.bom" with 96'318 bytes
    // and "com.acme.writer.pkg.plist" with the identifier "com.acme.writer.pkg" and version 4.2.1.
    // A path ending in ".plist" would get that extension twice.
    return {Shape::receipt, path, bomSize, version};
}
// Unlike the program of a launch job, the target is handed to the writer as it stands, without the
// "~/" and root translation, so it has to be relative to the folder that holds the link. The
// Factory Sounds link lies in Users/demo/Library/Application Support/Waveform Studio, five folders
// below the root; its five "../" steps lead back to the root, and the rest leads down into the
// system-wide Library. Moving the link to another depth means changing the number of steps.
Item link(const QString& path, const QString& target) {
    return {Shape::link, path, 0, target};
}

} // namespace

// The order matters beyond hosts coming first: writeMacTree() numbers the top-level applications
// as it meets them, and that number picks the icon. Acme Writer gets 0, Beacon 1, and Pixel Forge
// 2, since the three bundles inside Beacon take no number. A new application in the middle
// therefore changes the icons of those after it, while one at the end leaves them alone. Empty
// name and identifier fields are deliberate cases: the writer then leaves the key out of
// Info.plist. Where no format stands at the end of a row, Info.plist is XML.
const QList<Bundle>& bundles() {
    using enum Format;
    // clang-format off
    static const QList<Bundle> list = {
        // path                                                        CFBundleName       CFBundleDisplayName  CFBundleIdentifier                  version   executable          size
        {u"/Applications/Acme Writer.app"_s,                           u"Acme Writer"_s,  u"Acme Writer"_s,    u"com.acme.writer"_s,               u"4.2.1"_s,  u"Acme Writer"_s,     742'912},
        {u"/Applications/Beacon.app"_s,                                u"Beacon"_s,       {},                  u"com.plumleaf.beacon"_s,           u"2.8.0"_s,  u"Beacon"_s,          512'384},
        {u"/Applications/Beacon.app/Contents/Library/LoginItems/Beacon Helper.app"_s,
                                                                       u"Beacon Helper"_s, {},                 u"com.plumleaf.beacon-helper"_s,    u"2.8.0"_s,  u"Beacon Helper"_s,   148'736},
        {u"/Applications/Beacon.app/Contents/XPCServices/BeaconSync.xpc"_s,
                                                                       u"BeaconSync"_s,   {},                  u"com.plumleaf.beacon-sync"_s,      u"2.8.0"_s,  u"BeaconSync"_s,      203'520},
        // Its identifier extends the host's own, so it adds no helper identifier.
        {u"/Applications/Beacon.app/Contents/PlugIns/BeaconFinder.appex"_s,
                                                                       u"BeaconFinder"_s, {},                  u"com.plumleaf.beacon.finder"_s,    u"2.8.0"_s,  u"BeaconFinder"_s,     96'512},
        {u"/Applications/Pixel Forge.app"_s,                           u"PixelForge"_s,   u"Pixel Forge"_s,    u"com.quarrytone.pixelforge"_s,     u"3.1"_s,    u"PixelForge"_s,    1'337'824, binary},
        {u"~/Applications/Ledgerly.app"_s,                             u"Ledgerly"_s,     {},                  u"com.fernbrook.ledgerly"_s,        u"1.4.2"_s,  u"Ledgerly"_s,        387'264},
        {u"/Applications/Games/Arcade/Star Drifter.app"_s,             u"Star Drifter"_s, {},                  u"com.moonpebble.stardrifter"_s,    u"1.0.3"_s,  u"StarDrifter"_s,     943'200},
        {u"/Applications/Tile Viewer.app"_s,                           u"Tile Viewer"_s,  {},                  u"com.apple.tileviewer"_s,          u"1.2"_s,    u"Tile Viewer"_s,     211'296},
        {u"/Applications/Quick Tally.app"_s,                           u"Quick Tally"_s,  {},                  {},                                 u"0.9"_s,    u"Quick Tally"_s,     176'128},
        {u"/Applications/Relay.app"_s,                                 u"Relay"_s,        {},                  u"com.brightloom.relay"_s,          u"5.0.2"_s,  u"Relay"_s,           702'848},
        // An older edition installed beside the current one, under the same bundle name.
        {u"/Applications/Relay Classic.app"_s,                         u"Relay"_s,        u"Relay Classic"_s,  u"com.brightloom.relay-classic"_s,  u"4.9.9"_s,  u"Relay"_s,           568'352},
        {u"/Applications/Waveform Studio.app"_s,                       u"Waveform Studio"_s, {},               u"com.tonehaven.waveform"_s,        u"11.0.4"_s, u"Waveform Studio"_s, 1'211'840},
        {u"/Applications/Halcyra Mail.app"_s,                          u"Halcyra Mail"_s, {},                  u"com.halcyra.mail"_s,              u"6.3.0"_s,  u"Halcyra Mail"_s,    858'176},
    };
    // clang-format on
    return list;
}

// The entries are grouped by application, but an Item has no field that names its owner: only the
// path, or the program a launch job starts, ties it to a bundle. A misspelt identifier would thus
// turn a leftover into an unrelated file without any error. Two jobs show the link by program:
// "com.plumleaf.updater" starts a file inside Beacon, and "com.tonehaven.audiodriver" one inside
// Waveform Studio. Both programs are themselves data items of this table, as writeBundle() writes
// no more than the main executable. The Orbitfin Notes job names a bundle that bundles() does not
// have.
const QList<Item>& items() {
    // Built on the first call and kept until the program ends; C++ makes that first initialisation
    // safe across threads. The digit marks in the sizes only group the digits: 1'210 is 1210
    // bytes. The trailing _s makes a QString from each literal without copying its characters.
    static const QList<Item> list = {
        // Acme Writer: a vendor folder, and a user agent named after the identifier that
        // starts the application itself.
        data(u"/Applications/Acme Writer.app/Contents/Resources/Templates/Letter.awt"_s, 18'340),
        data(u"~/Library/Application Support/Acme/Writer/Documents.db"_s, 901'120),
        data(u"~/Library/Application Support/Acme/Writer/Autosave/Untitled 3.awd"_s, 73'482),
        data(u"~/Library/Application Support/Acme/Writer/Autosave/Quarterly Report.awd"_s, 219'937),
        data(u"~/Library/Caches/com.acme.writer/Cache.db"_s, 413'696),
        data(u"~/Library/Caches/com.acme.writer/Cache.db-wal"_s, 803'512),
        data(
            u"~/Library/Caches/com.acme.writer/fsCachedData/6B1E0A3F-2C44-4D1B-9E57-0F3A8C2D9B61"_s,
            88'410),
        data(u"~/Library/Caches/.com.acme.writer.lock"_s, 5),
        preferences(u"~/Library/Preferences/com.acme.writer.plist"_s, 1'210),
        data(u"~/Library/Saved Application State/com.acme.writer.savedState/windows.plist"_s,
             2'318),
        data(u"~/Library/Saved Application State/com.acme.writer.savedState/data.data"_s, 41'232),
        data(u"~/Library/Logs/Acme Writer/Writer.log"_s, 156'331),
        data(u"~/Library/Logs/DiagnosticReports/Acme Writer_2024-05-01-101010_demo-mac.ips"_s,
             38'927),
        launchJob(u"~/Library/LaunchAgents/com.acme.writer.autosave.plist"_s,
                  u"/Applications/Acme Writer.app/Contents/MacOS/Acme Writer"_s),
        data(u"/Library/Application Support/Acme/Writer/Dictionaries/en_GB.dic"_s, 504'331),
        // System-wide preferences are matched by identifier only, so this is no leftover.
        preferences(u"/Library/Preferences/Acme Writer.plist"_s, 412),
        receipt(u"/private/var/db/receipts/com.acme.writer.pkg"_s, u"4.2.1"_s, 96'318),

        // Beacon: a login item, an XPC service with its own container, an updater agent
        // with an unrelated name, and a privileged helper started by a daemon.
        data(u"/Applications/Beacon.app/Contents/Resources/beacon-updater"_s, 402'117),
        data(u"~/Library/Application Support/Beacon/sync.db"_s, 945'728),
        data(u"~/Library/Application Support/Beacon/sync.db-shm"_s, 32'768),
        data(u"~/Library/Application Support/Beacon/Accounts/demo.json"_s, 1'843),
        data(u"~/Library/Application Support/com.plumleaf.beacon-helper/state.json"_s, 734),
        data(u"~/Library/Caches/com.plumleaf.beacon/Cache.db"_s, 262'144),
        data(u"~/Library/Caches/com.plumleaf.beacon/Thumbnails/0001.png"_s, 15'732),
        data(u"~/Library/Caches/com.plumleaf.beacon/Thumbnails/0002.png"_s, 22'019),
        preferences(u"~/Library/Preferences/com.plumleaf.beacon.plist"_s, 2'210),
        preferences(u"~/Library/Preferences/com.plumleaf.beacon-helper.plist"_s, 96),
        preferences(
            u"~/Library/Preferences/ByHost/com.plumleaf.beacon-helper.4D1C2B7E-9A35-4F60-8E12-7B3D5A9C0F48.plist"_s,
            64),
        preferences(
            u"~/Library/Group Containers/8K3J5Q2M7X.com.plumleaf.beacon/Library/Preferences/8K3J5Q2M7X.com.plumleaf.beacon.plist"_s,
            1'024),
        data(u"~/Library/Group Containers/8K3J5Q2M7X.com.plumleaf.beacon/Shared.sqlite"_s, 524'288),
        data(u"~/Library/Containers/com.plumleaf.beacon-sync/Data/Library/Caches/sync-queue.db"_s,
             98'304),
        data(u"~/Library/HTTPStorages/com.plumleaf.beacon/httpstorages.sqlite"_s, 24'576),
        data(u"~/Library/Logs/Beacon/sync.log"_s, 611'208),
        launchJob(
            u"~/Library/LaunchAgents/com.plumleaf.beacon-helper.plist"_s,
            u"/Applications/Beacon.app/Contents/Library/LoginItems/Beacon Helper.app/Contents/MacOS/Beacon Helper"_s),
        launchJob(u"~/Library/LaunchAgents/com.plumleaf.updater.plist"_s,
                  u"/Applications/Beacon.app/Contents/Resources/beacon-updater"_s),
        preferences(u"/Library/Preferences/com.plumleaf.beacon.plist"_s, 340),
        data(u"/Library/Logs/Beacon/helperd.log"_s, 88'120),
        data(
            u"/Library/Logs/DiagnosticReports/com.plumleaf.beacon.helperd_2024-04-22-173045_demo-mac.ips"_s,
            27'411),
        launchJob(u"/Library/LaunchDaemons/com.plumleaf.beacon.helperd.plist"_s,
                  u"/Library/PrivilegedHelperTools/com.plumleaf.beacon.helperd"_s),
        data(u"/Library/PrivilegedHelperTools/com.plumleaf.beacon.helperd"_s, 318'976),
        receipt(u"/private/var/db/receipts/com.plumleaf.beacon.pkg"_s, u"2.8.0"_s, 41'980),

        // Pixel Forge: sandboxed, so most of what it keeps lives in its container.
        data(u"/Applications/Pixel Forge.app/Contents/Resources/Brushes.pfb"_s, 916'582),
        preferences(
            u"~/Library/Containers/com.quarrytone.pixelforge/Data/Library/Preferences/com.quarrytone.pixelforge.plist"_s,
            2'950),
        data(
            u"~/Library/Containers/com.quarrytone.pixelforge/Data/Library/Caches/Previews/Sunset.pfpreview"_s,
            404'576),
        data(
            u"~/Library/Containers/com.quarrytone.pixelforge/Data/Documents/Autosave/Untitled.pfd"_s,
            970'016),
        data(
            u"~/Library/Group Containers/group.com.quarrytone.pixelforge/Library/Application Support/Shared Brushes.db"_s,
            204'800),
        folder(u"~/Library/Application Scripts/com.quarrytone.pixelforge"_s),
        data(
            u"~/Library/Saved Application State/com.quarrytone.pixelforge.savedState/windows.plist"_s,
            1'877),
        data(u"~/Library/HTTPStorages/com.quarrytone.pixelforge/httpstorages.sqlite"_s, 16'384),
        data(
            u"~/Library/WebKit/com.quarrytone.pixelforge/WebsiteData/LocalStorage/https_help.quarrytone.example_0.localstorage"_s,
            12'288),
        data(u"~/Library/Cookies/com.quarrytone.pixelforge.binarycookies"_s, 1'313),
        preferences(
            u"~/Library/Preferences/ByHost/com.quarrytone.pixelforge.6F1D2C9A-6B1E-4C55-9D1A-3E0F4B7A2C11.plist"_s,
            180),
        data(u"~/Library/Logs/DiagnosticReports/PixelForge_2024-03-12-084512_demo-mac.ips"_s,
             52'004),

        // Ledgerly: installed for the demo user only.
        data(u"~/Library/Application Support/Ledgerly/Books/Household.ledger"_s, 689'402),
        data(u"~/Library/Application Support/Ledgerly/Books/Household.ledger.bak"_s, 672'115),
        preferences(u"~/Library/Preferences/com.fernbrook.ledgerly.plist"_s, 620),
        data(u"~/Library/Caches/Ledgerly/exchange-rates.json"_s, 8'192),
        data(u"~/Library/Logs/Ledgerly.log"_s, 21'890),

        // Star Drifter: its crash reports carry the executable's name.
        data(u"/Applications/Games/Arcade/Star Drifter.app/Contents/Resources/Levels.pak"_s,
             1'294'304),
        data(u"~/Library/Application Support/Star Drifter/Saves/slot1.sav"_s, 131'072),
        data(u"~/Library/Application Support/Star Drifter/Saves/slot2.sav"_s, 98'304),
        data(u"~/Library/Application Support/Star Drifter/Settings.cfg"_s, 611),
        // Inside two scan locations at once; the first of them claims it.
        data(u"~/Library/Application Support/CrashReporter/com.moonpebble.stardrifter.plist"_s,
             3'204),
        data(u"~/Library/Caches/com.moonpebble.stardrifter/shaders.cache"_s, 572'864),
        preferences(u"~/Library/Preferences/com.moonpebble.stardrifter.plist"_s, 410),
        data(
            u"~/Library/Saved Application State/com.moonpebble.stardrifter.savedState/windows.plist"_s,
            944),
        data(u"~/Library/Logs/DiagnosticReports/StarDrifter-2024-02-29-193000.crash"_s, 61'317),

        // Tile Viewer is part of the system and never offered for removal.
        preferences(u"~/Library/Preferences/com.apple.tileviewer.plist"_s, 88),

        // Quick Tally has no identifier: only its name finds its files.
        data(u"~/Library/Application Support/Quick Tally/tallies.csv"_s, 4'410),
        data(
            u"~/Library/Application Support/CrashReporter/Quick Tally_2024-05-01-101010_demo-mac.ips"_s,
            19'662),
        preferences(u"~/Library/Preferences/Quick Tally.plist"_s, 150),
        data(u"~/Library/Caches/Quick Tally/recent.json"_s, 311),

        // Relay and Relay Classic both answer to "Relay", so what carries that name is
        // theirs together.
        data(u"~/Library/Application Support/Relay/Messages.sqlite"_s, 1'183'584),
        data(u"~/Library/Application Support/Relay/Media/IMG_0042.jpg"_s, 334'003),
        data(u"~/Library/Application Support/Relay/Media/IMG_0043.jpg"_s, 287'511),
        data(u"~/Library/Caches/Relay/Cache.db"_s, 356'352),
        data(
            u"~/Library/Caches/com.brightloom.relay/fsCachedData/A81C33F0-5D2E-4B8A-9C61-2E7F0D4B5A19"_s,
            45'121),
        data(u"~/Library/Caches/com.brightloom.relay-classic/Cache.db"_s, 65'536),
        preferences(u"~/Library/Preferences/com.brightloom.relay.plist"_s, 3'107),
        preferences(u"~/Library/Preferences/com.brightloom.relay-classic.plist"_s, 1'640),
        data(u"~/Library/Saved Application State/com.brightloom.relay.savedState/windows.plist"_s,
             2'045),
        data(u"~/Library/HTTPStorages/com.brightloom.relay/httpstorages.sqlite"_s, 40'960),
        data(
            u"~/Library/WebKit/com.brightloom.relay/WebsiteData/IndexedDB/v1/https_chat.brightloom.example_0/IndexedDB.sqlite3"_s,
            409'600),
        data(u"~/Library/Cookies/com.brightloom.relay.binarycookies"_s, 2'290),
        data(u"~/Library/Logs/DiagnosticReports/Relay_2024-05-01-101010_demo-mac.ips"_s, 44'508),

        // Waveform Studio: installed system-wide, with a daemon and an agent that start
        // programs inside the bundle.
        data(
            u"/Applications/Waveform Studio.app/Contents/Library/LaunchServices/WaveformAudioService"_s,
            287'744),
        data(u"/Applications/Waveform Studio.app/Contents/MacOS/WaveformMenu"_s, 120'832),
        data(u"/Library/Application Support/Waveform Studio/Sounds/Factory Piano.wav"_s, 2'907'872),
        data(u"/Library/Application Support/Waveform Studio/Sounds/Drum Kit.wav"_s, 906'080),
        data(u"/Library/Application Support/Waveform Studio/Plug-ins/Reverb.component"_s, 212'000),
        // A link into the system-wide library: its size must not be counted twice.
        link(u"~/Library/Application Support/Waveform Studio/Factory Sounds"_s,
             u"../../../../../Library/Application Support/Waveform Studio/Sounds"_s),
        data(u"~/Library/Application Support/Waveform Studio/Projects/Demo Song.wfproj"_s, 846'113),
        data(u"~/Library/Caches/Tonehaven/com.tonehaven.waveform/waveforms.cache"_s, 308'608),
        preferences(u"~/Library/Preferences/com.tonehaven.waveform.plist"_s, 1'480),
        data(u"/Library/Caches/com.tonehaven.waveform/plugin-scan.cache"_s, 57'344),
        preferences(u"/Library/Preferences/com.tonehaven.waveform.plist"_s, 260),
        data(u"/Library/Logs/Waveform Studio.log"_s, 133'018),
        data(u"/Library/Logs/DiagnosticReports/Waveform Studio_2024-04-02-031500_demo-mac.ips"_s,
             71'890),
        launchJob(u"/Library/LaunchAgents/com.tonehaven.waveform.menu.plist"_s,
                  u"/Applications/Waveform Studio.app/Contents/MacOS/WaveformMenu"_s,
                  Format::binary),
        launchJob(
            u"/Library/LaunchDaemons/com.tonehaven.audiodriver.plist"_s,
            u"/Applications/Waveform Studio.app/Contents/Library/LaunchServices/WaveformAudioService"_s),
        receipt(u"/private/var/db/receipts/com.tonehaven.waveform.pkg"_s, u"11.0.4"_s, 188'114),
        receipt(u"/private/var/db/receipts/com.tonehaven.waveform.content.pkg"_s, u"11.0"_s,
                12'044),

        // Halcyra Mail: single files here; its folders are listed in benchmarkFolders().
        preferences(u"~/Library/Preferences/com.halcyra.mail.plist"_s, 4'096),
        data(u"~/Library/Cookies/com.halcyra.mail.binarycookies"_s, 3'311),
        data(u"~/Library/Logs/DiagnosticReports/Halcyra Mail_2024-05-01-101010_demo-mac.ips"_s,
             33'700),
        receipt(u"/private/var/db/receipts/com.halcyra.mail.pkg"_s, u"6.3.0"_s, 77'412),

        // What every disk has besides: Finder files, a user's documents, and the remains
        // of an application removed long ago, which belong to nothing installed.
        data(u"/Applications/.localized"_s, 0),
        data(u"~/Library/Application Support/.DS_Store"_s, 6'148),
        data(u"~/Library/Caches/.DS_Store"_s, 6'148),
        data(u"~/Documents/Quarterly Report.awd"_s, 219'937),
        data(u"~/Documents/Household.ledger"_s, 98'402),
        preferences(u"~/Library/Preferences/.GlobalPreferences.plist"_s, 2'048),
        data(u"~/Library/Application Support/Orbitfin Notes/notes.db"_s, 245'760),
        data(u"~/Library/Caches/com.orbitfin.notes/Cache.db"_s, 90'112),
        preferences(u"~/Library/Preferences/com.orbitfin.notes.plist"_s, 512),
        data(u"~/Library/Logs/DiagnosticReports/Orbitfin Notes_2023-11-20-090000_demo-mac.ips"_s,
             30'004),
        launchJob(u"~/Library/LaunchAgents/com.orbitfin.notes.sync.plist"_s,
                  u"/Applications/Orbitfin Notes.app/Contents/MacOS/Orbitfin Notes"_s),
        receipt(u"/private/var/db/receipts/com.orbitfin.notes.pkg"_s, u"2.0"_s, 20'008),
    };
    // The reference is to the static list, so it outlives the call, and a caller can loop over the
    // items without a copy. The list is const: what has to vary with the scale is kept apart, in
    // benchmarkFolders().
    return list;
}

// The name of the application whose folders benchmarkFolders() lists. It has to stay equal to the
// bundle name of the "/Applications/Halcyra Mail.app" row in bundles(); nothing here compares the
// two, so a rename has to be made in both places and in the folder paths that carry the name.
const QString& benchmarkAppName() {
    // A function with a local static rather than a global object: the string exists from the first
    // use on, even if that use comes from the initialisation of another source file, whose order
    // against this one C++ does not fix.
    static const QString name = u"Halcyra Mail"_s;
    return name;
}

// writeBenchmarkFiles() spreads its total evenly over these 22 rows and gives the remainder to the
// first ones. At scale 1 that is 2000 files: 90 for each row and 20 left over, so the first 20
// rows get 91 and the last two 90. Adding or removing a row changes these shares but not the
// total. Neither path nor layout ends in a slash, as the writer adds them. The first file of the
// first row is "Messages/00/000000.emlx" below its mailbox folder; the empty extension under
// fsCachedData gives the bare name "000000".
const QList<BenchmarkFolder>& benchmarkFolders() {
    // clang-format off
    static const QList<BenchmarkFolder> list = {
        {u"~/Library/Application Support/Halcyra Mail"_s,                 u"Mailboxes/INBOX.mbox/Messages"_s, u".emlx"_s},
        {u"~/Library/Application Support/Halcyra/Mail"_s,                 u"Attachments"_s,                   u".eml"_s},
        {u"~/Library/Application Support/com.halcyra.mail"_s,             u"Indexes"_s,                       u".idx"_s},
        {u"~/Library/Caches/com.halcyra.mail"_s,                          u"fsCachedData"_s,                  {}},
        {u"~/Library/Caches/Halcyra Mail"_s,                              u"Thumbnails"_s,                    u".png"_s},
        {u"~/Library/Caches/Halcyra/Mail"_s,                              u"Search"_s,                        u".idx"_s},
        {u"~/Library/Caches/com.halcyra.mail.ShipIt"_s,                   u"update"_s,                        u".part"_s},
        {u"~/Library/Containers/com.halcyra.mail"_s,                      u"Data/Library/Caches"_s,           u".cache"_s},
        {u"~/Library/Containers/com.halcyra.mail.compose-extension"_s,    u"Data/tmp"_s,                      u".tmp"_s},
        {u"~/Library/Containers/com.halcyra.mail.quicklook"_s,            u"Data/Library/Caches"_s,           u".qlcache"_s},
        {u"~/Library/Group Containers/7QX2M4LK9P.com.halcyra.mail"_s,     u"Shared/Drafts"_s,                 u".draft"_s},
        {u"~/Library/Application Scripts/com.halcyra.mail"_s,             u"Rules"_s,                         u".scpt"_s},
        {u"~/Library/Saved Application State/com.halcyra.mail.savedState"_s, u"Windows"_s,                   u".data"_s},
        {u"~/Library/HTTPStorages/com.halcyra.mail"_s,                    u"Responses"_s,                     u".bin"_s},
        {u"~/Library/WebKit/com.halcyra.mail"_s,                          u"WebsiteData/IndexedDB"_s,         u".blob"_s},
        {u"~/Library/WebKit/Halcyra Mail"_s,                              u"LocalStorage"_s,                  u".localstorage"_s},
        {u"~/Library/Logs/Halcyra Mail"_s,                                u"Sessions"_s,                      u".log"_s},
        {u"/Library/Application Support/Halcyra Mail"_s,                  u"Templates"_s,                     u".template"_s},
        {u"/Library/Application Support/com.halcyra.mail"_s,              u"Dictionaries"_s,                  u".dic"_s},
        {u"/Library/Caches/com.halcyra.mail"_s,                           u"Downloads"_s,                     u".partial"_s},
        {u"/Library/Caches/Halcyra Mail"_s,                               u"Previews"_s,                      u".jpg"_s},
        {u"/Library/Logs/Halcyra Mail"_s,                                 u"Daemon"_s,                        u".log"_s},
    };
    // clang-format on
    return list;
}

} // namespace DemoCatalogue
