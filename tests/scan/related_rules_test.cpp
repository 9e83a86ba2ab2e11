/*
 * Pins down the name rules by which a deeper search ties a file to an application. app() folds an
 * application's texts and has relatedIdentity() derive the rest; most tables then add rows of
 * application, file name and verdict, and check() folds the file name and runs one rule on it.
 * Rows that expect false matter as much as the others, since they keep sibling editions, other
 * products and common words from being claimed. The first two tests cover the derived fields
 * themselves, and the crash folder test has columns of its own because its rule takes two names.
 */
#include "base/text.h"
#include "scan/related_rules.h"

#include <QTest>

// Declared before the first use as a test column: a later declaration specialises a type
// that the column has already instantiated.
Q_DECLARE_METATYPE(RelatedIdentity)

using namespace Qt::StringLiterals;

namespace {

// An application as the deeper search sees it; every text is folded as a scan folds it.
RelatedIdentity app(const QString& bundleID, const QStringList& names,
                    const QString& executable = {}, const QStringList& helpers = {}) {
    AppIdentity identity;
    // value(0) gives an empty string for an empty list, where indexing would assert. The display
    // name is the one text kept unfolded.
    identity.displayName = names.value(0);
    // An empty argument leaves the field at its default, so an application without an identifier
    // can be told from one whose identifier was set.
    if (!bundleID.isEmpty())
        identity.bundleID = Text::foldedForMatching(bundleID);
    for (const QString& name : names)
        identity.names.append(Text::foldedForMatching(name));
    for (const QString& helper : helpers)
        identity.helperBundleIDs.append(Text::foldedForMatching(helper));
    if (!executable.isEmpty())
        identity.executableName = Text::foldedForMatching(executable);
    // Has to come last: the vendor, the bare identifier and the other derived values are worked
    // out from the folded fields set above.
    return relatedIdentity(identity);
}

using Rule = bool (*)(QStringView, const RelatedIdentity&);

// The column names must equal the QFETCH names in check(), and their order and types must follow
// the values that row() streams. Qt Test matches both at run time, not when compiling.
void addColumns() {
    QTest::addColumn<RelatedIdentity>("application");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("matches");
}

void row(const char* name, const RelatedIdentity& application, const QString& fileName,
         bool matches) {
    QTest::newRow(name) << application << fileName << matches;
}

// Works only when called from a test slot, because QFETCH reads the row that is running. The rules
// get folded text, so "Riot" in a row reaches the rule as "riot", and a rule that looked for
// capitals would find none.
void check(Rule rule) {
    QFETCH(RelatedIdentity, application);
    QFETCH(QString, fileName);
    QFETCH(bool, matches);
    QCOMPARE(rule(Text::foldedForMatching(fileName), application), matches);
}

// The shared applications are built before main, and so before QTEST_MAIN creates the application
// object; app() and what it calls must not need one. This one is the ordinary case: a vendor,
// "acme", with a product distinct from it.
const RelatedIdentity writer = app("com.acme.Writer", {"Acme Writer"}, "acmewriter");
// Ends in a version digit, so its bare identifier is "com.fournova.tower" and files of other
// versions can be tied to it.
const RelatedIdentity tower = app("com.fournova.Tower3", {"Tower"}, "Tower");
// The name "zoom.us" is the vendor prefix "us.zoom" turned round, which is how the vendor is
// recognised as the product.
const RelatedIdentity zoom = app("us.zoom.xos", {"zoom.us"}, "zoom.us");
// The vendor word is "getdropbox"; only without its "get" does it equal the product.
const RelatedIdentity dropbox = app("com.getdropbox.dropbox", {"Dropbox"}, "Dropbox");
const RelatedIdentity emulators = app("org.openemu.OpenEmu", {"OpenEmu"}, "OpenEmu");

} // namespace

class RelatedRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void derivedIdentity() {
        // Usually the first two components. On a hosting domain such as io.github the third is
        // needed too, since the first two are shared by unrelated developers. The result is empty
        // for a framework's family such as com.electron, and for an identifier of two components,
        // which has no product after the vendor.
        QCOMPARE(vendorPrefix("com.acme.writer"), QString("com.acme"));
        QCOMPARE(vendorPrefix("io.github.someone.tool"), QString("io.github.someone"));
        QCOMPARE(vendorPrefix("com.electron.logseq"), QString());
        QCOMPARE(vendorPrefix("mattermost.desktop"), QString());
        // Only digits at the very end are dropped: "v2" becomes "v". In "com.vendor9.x" the digit
        // sits in the vendor, so there is no shorter form and the result is empty.
        QCOMPARE(tower.bareBundleID, QString("com.fournova.tower"));
        QCOMPARE(app("com.vendor.v2", {"V"}).bareBundleID, QString("com.vendor.v"));
        QCOMPARE(app("com.vendor9.x", {"X"}).bareBundleID, QString());
        // Cuts a version, a version letter or platform words from the end. Edition words stay, so
        // "intellij idea ce 2026.2" loses the number but keeps "ce", and a name that is nothing
        // but such a word, like "pro", is not cut to nothing.
        QCOMPARE(nameCore("sublime text 3"), QString("sublime text"));
        QCOMPARE(nameCore("intellij idea ce 2026.2"), QString("intellij idea ce"));
        QCOMPARE(nameCore("pro"), QString("pro"));
        QCOMPARE(nameCore("final cut pro x"), QString("final cut pro"));
        QCOMPARE(nameCore("notes for mac"), QString("notes"));
    }

    void vendorIsTheProduct_data() {
        QTest::addColumn<RelatedIdentity>("application");
        QTest::addColumn<bool>("isProduct");
        // "app" says nothing about the product, so the vendor word "battle" has to stand for it.
        QTest::newRow("platform word after the vendor")
            << app("net.battle.app", {"Battle.net"}) << true;
        QTest::newRow("vendor repeated") << emulators << true;
        // Here the display name decides; the last component, "NSProxy", differs from the vendor.
        QTest::newRow("vendor named like the product")
            << app("com.proxyman.NSProxy", {"Proxyman"}) << true;
        QTest::newRow("vendor with a call to action") << dropbox << true;
        QTest::newRow("named like the vendor's domain") << zoom << true;
        QTest::newRow("a product of the vendor") << writer << false;
        // Taking the version and the platform word off "Sample App 2" would leave the vendor word
        // "sample". That is too weak a link to treat everything of the vendor as this product's.
        QTest::newRow("only the core of the name")
            << app("com.sample.app2", {"Sample App 2"}, "SampleApp2") << false;
        QTest::newRow("vendor too common") << app("com.google.Chrome", {"Google Chrome"}) << false;
        // With two components vendorPrefix() is empty, so there is nothing to compare, although
        // the first component equals the name.
        QTest::newRow("no vendor") << app("Mattermost.Desktop", {"Mattermost"}) << false;
    }
    void vendorIsTheProduct() {
        QFETCH(RelatedIdentity, application);
        QFETCH(bool, isProduct);
        QCOMPARE(application.vendorIsProduct, isProduct);
    }

    // The rule looks for the vendor prefix and then asks what follows: a helper word, or this
    // product with a part attached, belongs to the application, while another product's name does
    // not.
    void sameVendor_data() {
        addColumns();
        row("agent", writer, "com.acme.Agent", true);
        row("updater preferences", writer, "com.acme.SoftwareUpdate.plist", true);
        // A team prefix is ten letters and digits before the first full stop. It is skipped, and
        // what remains is judged like a plain identifier.
        row("team prefix before the vendor", writer, "2BUA8C4S2C.com.acme", true);
        row("group of the vendor", writer, "group.com.acme.plist", true);
        row("part of this product", writer, "com.acme.Writer-VirtualDevice-Manager", true);
        row("team prefix, then a part", writer, "A1B2C3D4E5.com.acme.browser-helper", true);
        // The vendor alone is not enough: "notes" is no part word, so the file may belong to
        // another application that is still installed.
        row("another product of the vendor", writer, "com.acme.Notes", false);
        row("team prefix, then another product", writer, "A1B2C3D4E5.com.acme.notes", false);
        // An edition such as Insiders can be installed beside the plain product, so its files are
        // refused whether the word is glued on or follows a hyphen.
        row("edition glued on", writer, "com.acme.WriterInsiders", false);
        row("identifier with an edition glued on", writer, "com.acme.writerbeta.plist", false);
        // "agent" would count directly after the vendor, but here it belongs to "notes", which
        // comes first.
        row("part of another product", writer, "com.acme.notes.agent.plist", false);
        row("edition after a hyphen", writer, "com.acme.writer-beta.plist", false);
        // The prefix must end at a component boundary; otherwise "com.acme" would also claim
        // "com.acmecorp".
        row("longer vendor word", writer, "com.acmecorp.agent", false);
        row("other top-level domain", writer, "org.acme.agent", false);
        // Ten characters are not enough for a team prefix; this one has no digit and could be an
        // ordinary word.
        row("ten letters are no team", writer, "abcdefghij.com.acme", false);
        row("vendor inside a longer name", writer, "x.com.acme.agent", false);
        // The vendor is "io.github.someone", so the match needs all three components. The next row
        // shares only the host and is refused.
        row("hosted project", app("io.github.someone.tool", {"Tool"}),
            "io.github.someone.tool-helper", true);
        row("another project on the same host", app("io.github.someone.tool", {"Tool"}),
            "io.github.other.tool", false);
        row("identifier of two components", app("Mattermost.Desktop", {"Mattermost"}),
            "mattermost.desktop.helper", false);
        // "mednafen" is neither a part word nor the product, yet it is accepted because
        // vendorIsProduct is set for this application.
        row("vendor that is the product, any part", emulators, "org.openemu.Mednafen.plist", true);
        row("vendor that is the product, team group", zoom, "A1B2C3D4E5.ZoomClient3rd", true);
        // Even where the vendor is the product, an edition word still marks a separate
        // application.
        row("vendor that is the product, edition word", emulators, "org.openemu.beta.plist", false);
        // The counterpart of the Zoom row above: a word glued to the vendor after a team prefix
        // counts only if the vendor is the product, and Acme has other products.
        row("team group glued to a vendor that is not the product", writer, "A1B2C3D4E5.acmechat",
            false);
    }
    void sameVendor() { check(RelatedRules::isSameVendor); }

    void vendorFolder_data() {
        addColumns();
        // The folder is compared with the vendor word of the identifier, "riot", and not with the
        // display name, "Element".
        row("folder named like the vendor", app("im.riot.app", {"Element"}), "Riot", true);
        row("its property list", app("im.riot.app", {"Element"}), "riot.plist", true);
        // A folder of a vendor with many products says nothing about this one, so the common
        // vendor words are refused here and in the rows below, even with "Updater" or ".com"
        // attached.
        row("vendor word too common", app("com.google.Chrome", {"Google Chrome"}), "Google", false);
        row("vendor word with more", writer, "Acme Tools", false);
        row("vendor and an installed part", app("us.zoom.xos", {"zoom.us"}), "ZoomUpdater", true);
        row("vendor and a part, as a log", app("us.zoom.xos", {"zoom.us"}), "zoominstall.log",
            true);
        row("vendor and a part, spaced", writer, "Acme Helper", true);
        // "chat" is no part word and could be another Acme product. The next row accepts the same
        // word for Zoom, whose vendor is its product.
        row("vendor and another word", writer, "AcmeChat.plist", false);
        row("vendor that is the product, another word", zoom, "ZoomChat.plist", true);
        // The two letters left after "zoom" are more likely the end of a different word than the
        // name of a part.
        row("vendor that is the product, a short word", zoom, "Zoomer", false);
        row("vendor's product glued on", dropbox, "DropboxElectron", true);
        // "whatsapp" itself ends in "app". Cutting that off as a company word must not open a way
        // past the edition check.
        row("vendor ending like a company word, with an edition",
            app("net.whatsapp.WhatsApp", {"WhatsApp"}), "WhatsApp Insiders", false);
        // The vendor prefix "com.gog" read backwards gives "gog.com".
        row("vendor's domain", app("com.gog.galaxy", {"GOG Galaxy"}), "GOG.com", true);
        row("domain of a common vendor", app("com.google.Chrome", {"Google Chrome"}), "google.com",
            false);
        row("common vendor and a part", app("com.google.Chrome", {"Google Chrome"}),
            "GoogleUpdater", false);
        row("no vendor", app("Mattermost.Desktop", {"Mattermost"}), "Mattermost", false);
    }
    void vendorFolder() { check(RelatedRules::isVendorFolder); }

    void identifierVariant_data() {
        addColumns();
        row("hyphen and a part", tower, "com.fournova.Tower3-launcher", true);
        row("underscore and a part", tower, "com.fournova.tower3_backup.plist", true);
        // Digits may follow the identifier directly, while letters must spell a known part, as the
        // rows further down show.
        row("a later version glued on", writer, "com.acme.writer2", true);
        row("without its version", tower, "com.fournova.Tower", true);
        row("without its version, team prefix", tower, "34YW5XSRB7.com.fournova.tower.plist", true);
        // The framework's domain says nothing about the vendor, so the last component is compared
        // with the product's name instead, spaces removed: "Acme Writer" must equal "acmewriter".
        row("framework family", app("com.vendor.Logbook", {"Logbook"}), "com.electron.logbook",
            true);
        row("framework family, squashed name", writer, "com.electron.acmewriter.plist", true);
        row("team group named after the product", app("com.tinyspeck.slackmacgap", {"Slack"}),
            "A1B2C3D4E5.slack", true);
        // "insiders" names an edition and "agent", further down, a part; both are glued on in the
        // same way, so only the word list tells them apart.
        row("edition glued on in letters", tower, "com.fournova.Tower3Insiders", false);
        row("nothing after the hyphen", tower, "com.fournova.tower3-", false);
        row("edition after the hyphen", tower, "com.fournova.tower3-beta", false);
        // The bare identifier needs an end or a separator after it. Without that check
        // "com.fournova.tower" would claim "towers".
        row("without version, letters after", tower, "com.fournova.towers", false);
        row("family of another product", app("com.vendor.Logbook", {"Logbook"}),
            "com.electron.logbookpro", false);
        row("family word that hosts nothing", app("com.vendor.Logbook", {"Logbook"}),
            "com.other.logbook", false);
        row("ten letters are no team", app("com.tinyspeck.slackmacgap", {"Slack"}),
            "abcdefghij.slack", false);
        // "tools" could be anyone's group, so a common word does not count even after a valid team
        // prefix.
        row("team group of a common word", app("com.vendor.tools", {"Tools"}), "A1B2C3D4E5.tools",
            false);
        row("part glued on in letters", writer, "com.acme.WriterAgent", true);
        row("updater glued on", writer, "com.acme.writermacupdate.plist", true);
        row("letters that name no part", writer, "com.acme.writerpad", false);
        const RelatedIdentity sublime = app("com.sublimetext.4", {"Sublime Text"});
        // When the last component is only a number, "com.sublimetext" with any other number is the
        // same product. A letter after the digits, as in "3x", breaks this.
        row("another version", sublime, "com.sublimetext.3.plist", true);
        row("another version with letters", sublime, "com.sublimetext.3x", false);
        const RelatedIdentity notes = app("notion.id", {"Notion"});
        // "notion.id" has no vendor prefix, so the whole identifier must come first and a part
        // word such as "shipit" must follow. What comes after that word is free, but "cache" does
        // not qualify.
        row("part after two components", notes, "notion.id.ShipIt.0A1B.plist", true);
        row("other words after two components", notes, "notion.id.cache", false);
        const RelatedIdentity docker = app("com.docker.docker", {"Docker"});
        // "desktop" is a platform word and leaves the product the same; "compose" names a
        // different tool.
        row("framework family, platform word glued", docker, "com.electron.dockerdesktop", true);
        row("framework family, part after a hyphen", docker, "com.electron.docker-frontend", true);
        row("framework family, another word glued", docker, "com.electron.dockercompose", false);
    }
    void identifierVariant() { check(RelatedRules::isIdentifierVariant); }

    void otherIdentifier_data() {
        addColumns();
        const RelatedIdentity studio = app("com.google.android.studio", {"Android Studio"});
        const RelatedIdentity idea = app("com.jetbrains.intellij", {"IntelliJ IDEA"});
        // The file's second component must be the product's whole name although the application's
        // own vendor is "getdropbox". Whole is the point: "dropboxer" is refused below.
        row("family named after the product", dropbox, "com.dropbox.foldertagger", true);
        row("family of the vendor with a call to action",
            app("pl.maketheweb.cleanshotx", {"CleanShot X"}), "com.getcleanshot.app.plist", true);
        // Only the first word of the name may stand for the family. The second, "studio", is too
        // general and is refused below.
        row("family of the name's first word", studio, "com.android.Emulator.plist", true);
        // Without a domain in front the vendor word alone would be too wide, so the next component
        // has to be a word of the name: "idea" fits, "toolbox" does not.
        row("vendor without its domain", idea, "jetbrains.idea.9f3c1a2b.plist", true);
        row("family named like a longer word", dropbox, "com.dropboxer.sync", false);
        // "network" is too long to be taken for the top-level part of a reversed domain.
        row("family after a long first component", dropbox, "network.dropbox.sync", false);
        // Identifiers below a hosting service belong to its users, even for the service's own
        // application.
        row("hosting service named first", app("com.github.GitHubClient", {"GitHub Desktop"}),
            "com.github.someone.tool", false);
        row("second word of the name", studio, "com.studio.tool", false);
        row("vendor without its domain, another product", idea, "jetbrains.toolbox.plist", false);
        // The application's own vendor is left to isSameVendor, which looks at the product as
        // well.
        row("the application's own vendor", dropbox, "com.getdropbox.other", false);
    }
    void otherIdentifier() { check(RelatedRules::isOtherIdentifier); }

    void otherName_data() {
        addColumns();
        const RelatedIdentity prism = app("org.prismlauncher.PrismLauncher", {"Prism Launcher"});
        // The name is compared without spaces or hyphens, so one comparison covers "prismlauncher"
        // and "prism-launcher".
        row("without its spaces", prism, "PrismLauncher", true);
        row("hyphenated", prism, "prism-launcher.plist", true);
        // The last component of the identifier counts as a second name when it differs from the
        // display name, also when the file spells it with a space, as in the next row.
        row("the identifier's name", app("com.openai.codex", {"ChatGPT"}), "Codex", true);
        row("the identifier's name spelled out", app("com.mojang.minecraftlauncher", {"Minecraft"}),
            "Minecraft Launcher", true);
        row("with its mode", app("com.sublimetext.4", {"Sublime Text"}), "Sublime Text (Safe Mode)",
            true);
        // This rule covers only other spellings. The plain name expects false here, so a caller
        // has to test for it separately.
        row("the name itself", prism, "Prism Launcher", false);
        row("one word of the name", prism, "Prism", false);
        // The brackets must hold something to count as a mode.
        row("empty brackets", app("com.sublimetext.4", {"Sublime Text"}), "Sublime Text ()", false);
        row("a platform word as the identifier's name", app("com.insomnia.app", {"Insomnia"}),
            "App", false);
    }
    void otherName() { check(RelatedRules::isOtherName); }

    void partName_data() {
        addColumns();
        const RelatedIdentity snitch = app("at.obdev.LittleSnitchConfiguration", {"Little Snitch"});
        row("part glued on", snitch, "LittleSnitchDaemon.log", true);
        // Once a part word follows the name, further text such as "(renderer)" does no harm.
        row("part after a space, with more", app("com.microsoft.teams", {"Microsoft Teams"}),
            "Microsoft Teams Helper (Renderer)", true);
        row("part after a hyphen", app("notion.id", {"Notion"}), "notion-updater", true);
        row("edition after a hyphen", app("com.figma.Desktop", {"Figma"}), "figma-beta", false);
        row("another word", snitch, "Little Snitch Pro", false);
        // The name must come first; "Helper" alone could belong to any application.
        row("part alone", snitch, "Helper", false);
    }
    void partName() { check(RelatedRules::isPartName); }

    void nameVariant_data() {
        addColumns();
        // Both sides are compared by their core: "sublime text 3" and the application's own name
        // both come down to "sublime text".
        row("earlier version", app("com.sublimetext.4", {"Sublime Text"}), "Sublime Text 3", true);
        // The reverse case: here the application's name carries the version, and "alfred 5" has
        // the core "alfred".
        row("without the version", app("com.runningwithcrayons.Alfred", {"Alfred 5"}), "Alfred",
            true);
        row("edition word", app("com.docker.docker", {"Docker"}), "Docker Desktop", true);
        row("version letter", app("pl.maketheweb.cleanshotx", {"CleanShot X"}), "CleanShot", true);
        row("platform words", app("com.acme.notes", {"Notes"}), "Notes for Mac", true);
        // Editions with their own installation are refused in both directions, as the next row
        // shows; otherwise removing one would take the other's files.
        row("sibling edition", app("com.google.Chrome", {"Google Chrome"}), "Google Chrome Canary",
            false);
        row("the stable edition, for the sibling",
            app("com.google.Chrome.canary", {"Google Chrome Canary"}), "Google Chrome", false);
        row("tier edition", app("com.jetbrains.intellij", {"IntelliJ IDEA"}), "IntelliJ IDEA CE",
            false);
        row("sibling edition glued on", app("com.figma.Desktop", {"Figma"}), "figma-beta", false);
        // Digits may be glued to the name but letters may not, so "iTermAI" is refused further
        // down.
        row("version glued on", app("com.googlecode.iterm2", {"iTerm"}), "iTerm2", true);
        row("squashed and glued", app("com.bjango.istatmenus", {"iStat Menus"}), "istatmenus7",
            true);
        row("part glued on", app("com.figma.Desktop", {"Figma"}), "figma-desktop", true);
        // The executable "Code" is a name of its own beside "Visual Studio Code". One that many
        // applications share, such as "Electron", is refused in the last row.
        row("the executable", app("com.microsoft.VSCode", {"Visual Studio Code"}, "Code"), "Code",
            true);
        // The ".log" ending makes the difference: the same name without it is refused here and
        // left to isPartName.
        row("log of a part", app("at.obdev.littlesnitch", {"Little Snitch"}),
            "Little Snitch Agent.log", true);
        row("variant with a known extension", writer, "Acme Writer 2.plist", true);
        row("the name itself", writer, "Acme Writer", false);
        row("another product of the vendor", app("com.sublimetext.4", {"Sublime Text"}),
            "Sublime Merge", false);
        row("a word that only begins alike", app("com.acme.notes", {"Notes"}), "Notebook", false);
        row("plural", tower, "Towers", false);
        row("another word after the name", app("com.docker.docker", {"Docker"}), "Docker Compose",
            false);
        row("letters glued on", app("com.googlecode.iterm2", {"iTerm"}), "iTermAI", false);
        row("nothing after the hyphen", app("com.figma.Desktop", {"Figma"}), "figma-", false);
        // The core of "Tools 2" is the common word "tools", which is too weak to claim a folder.
        row("part of a common word", app("com.vendor.tools", {"Tools 2"}), "Tools", false);
        // Only known extensions are cut off. With ".txt" the name stays "tower.txt" and is no
        // variant.
        row("unknown extension", tower, "Tower.txt", false);
        row("part named without a log", app("at.obdev.littlesnitch", {"Little Snitch"}),
            "Little Snitch Agent", false);
        row("executable too common", app("com.vendor.x", {"Xylo"}, "Electron"), "Electron", false);
    }
    void nameVariant() { check(RelatedRules::isNameVariant); }

    void versionedProductFolder_data() {
        addColumns();
        const RelatedIdentity studio = app("com.google.android.studio", {"Android Studio"});
        // The name without spaces must be followed directly by the version: "androidstudio", then
        // "2026.1". A word or a hyphen between them, or no version at all, is refused.
        row("product and version", studio, "AndroidStudio2026.1", true);
        row("single word product", tower, "Tower3", true);
        row("sibling edition glued on", studio, "AndroidStudioPreview2026.1", false);
        row("no version", studio, "AndroidStudio", false);
        row("hyphen before the version", studio, "AndroidStudio-2026.1", false);
        // The edition is part of this product's core name, so "intellijidea2026.2" belongs to the
        // edition without "ce".
        row("edition with a name of its own",
            app("com.jetbrains.intellij.ce", {"IntelliJ IDEA CE"}), "IntelliJIdea2026.2", false);
    }
    void versionedProductFolder() { check(RelatedRules::isVersionedProductFolder); }

    void crashReporterPlist_data() {
        addColumns();
        const QString uuid = u"0A1B2C3D-4E5F-6A7B-8C9D-0E1F2A3B4C5D"_s;
        // Hides the shared application of the same name, with the same values.
        const RelatedIdentity zoom = app("us.zoom.xos", {"zoom.us"}, "zoom.us");
        row("name and identifier", app("com.1password.1password", {"1Password"}),
            "1Password_" + uuid + ".plist", true);
        // The full stop in "zoom.us" belongs to the name, so the split has to happen at the
        // underscore and the final ".plist", not at the first full stop.
        row("name with a full stop", zoom, "zoom.us_" + uuid + ".plist", true);
        row("executable", writer, "acmewriter_" + uuid + ".plist", true);
        row("word instead of an identifier", writer, "Acme Writer_beta.plist", false);
        // The text after the underscore must be a complete UUID; four hex digits could be
        // anything.
        row("identifier too short", writer, "Acme Writer_0A1B.plist", false);
        row("no separator", writer, "Acme Writer.plist", false);
        row("longer name", writer, "Acme Writers_" + uuid + ".plist", false);
        row("not a property list", writer, "Acme Writer_" + uuid + ".log", false);
    }
    void crashReporterPlist() { check(RelatedRules::isCrashReporterPlist); }

    // The application is not a column: all rows run against the shared writer.
    void crashFolderChild_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("child");
        QTest::addColumn<bool>("matches");
        QTest::newRow("collector and name") << "SentryCrash"
                                            << "Acme Writer" << true;
        QTest::newRow("other collector, identifier") << "KSCrashReports"
                                                     << "com.acme.writer" << true;
        QTest::newRow("executable") << "SentryCrash"
                                    << "acmewriter" << true;
        // The child's name is right, but an ordinary folder called "Reports" is no crash
        // collector, so both names have to fit.
        QTest::newRow("not a collector") << "Reports"
                                         << "Acme Writer" << false;
        QTest::newRow("another application") << "SentryCrash"
                                             << "Acme Notes" << false;
    }
    // check() cannot be used here because the rule takes the folder as a second name. Both names
    // are folded first, as check() does.
    void crashFolderChild() {
        QFETCH(QString, folder);
        QFETCH(QString, child);
        QFETCH(bool, matches);
        QCOMPARE(RelatedRules::isCrashFolderChild(Text::foldedForMatching(folder),
                                                  Text::foldedForMatching(child), writer),
                 matches);
    }

    void recentDocumentsList_data() {
        addColumns();
        const RelatedIdentity chrome =
            app("com.google.Chrome", {"Google Chrome"}, {}, {"com.google.Chrome.helper"});
        row("identifier", chrome, "com.google.Chrome.sfl3", true);
        row("older format", chrome, "com.google.chrome.sfl", true);
        // After the identifier a full stop must follow, and further components are then allowed.
        // This is what keeps "chromecast" out below.
        row("part of the application", chrome, "com.google.chrome.app.helper.sfl2", true);
        row("without its version", tower, "com.fournova.tower.sfl3", true);
        // The listed helper identifiers count as the application's own, even where the vendor rule
        // would not recognise them.
        row("helper", app("com.vendor.main", {"Main"}, {}, {"com.vendor.helper"}),
            "com.vendor.helper.sfl3", true);
        row("longer identifier", chrome, "com.google.chromecast.sfl3", false);
        row("other vendor product", chrome, "com.google.drive.sfl3", false);
        row("not a list", chrome, "com.google.chrome.plist", false);
        row("unknown format", chrome, "com.google.chrome.sflx", false);
        row("without version, letters after", tower, "com.fournova.towerx.sfl3", false);
        row("after a team identifier", chrome, "Y93TK974AT.com.google.chrome.agent.sfl3", true);
        // A name without any extension is accepted, but a wrong one, such as ".plist" or ".sflx",
        // is refused.
        row("the identifier alone", chrome, "com.google.chrome", true);
        row("vendor that is the product", app("com.docker.docker", {"Docker"}),
            "com.docker.helper.sfl3", true);
        // "com.dropbox" is not the application's vendor prefix; it counts because
        // isOtherIdentifier accepts the same family.
        row("another identifier of the product", dropbox, "com.dropbox.client.sfl3", true);
    }
    void recentDocumentsList() { check(RelatedRules::isRecentDocumentsList); }

    void nativeMessagingHost_data() {
        addColumns();
        const RelatedIdentity vault = app("com.vault.desktop", {"Vault"}, {}, {"com.vault.bridge"});
        row("identifier", vault, "com.vault.desktop.json", true);
        // The helper is found through the identity's list. "com.vault.cli" has the same vendor but
        // is not listed, and is refused below.
        row("helper", vault, "com.vault.bridge.json", true);
        row("part of the application", vault, "com.vault.desktop.native.json", true);
        row("longer identifier", vault, "com.vault.desktopx.json", false);
        // Stricter than for recent documents: vendor and name are both "vault", yet another
        // identifier of the vendor is not enough.
        row("other vendor product", vault, "com.vault.cli.json", false);
        row("not a manifest", vault, "com.vault.desktop.plist", false);
    }
    void nativeMessagingHost() { check(RelatedRules::isNativeMessagingHost); }
};

// Creates main and the application object; moc's output follows the class because that is defined
// in this .cpp file.
QTEST_MAIN(RelatedRulesTest)
#include "related_rules_test.moc"
