/*
 * Loads the application list of a Linux demo desktop once and compares it with the catalogue of
 * what was planted there. The tests read the root, places and list that initTestCase stores, so
 * they depend on its success. Found paths come from the scanning code and expected ones from the
 * catalogue; both are sorted first, so the order of discovery plays no part.
 */
#include "linux_catalogue.h"
#include "model/load_app_list.h"
#include "model/removed_apps.h"
#include "model/scan_app.h"
#include "model/view_texts.h"
#include "support/linux_demo_desktop.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The added slash keeps a sibling with the same beginning out: "/opt/relay-old" is not below
// "/opt/relay". The folder must come without a trailing slash, or nothing beneath it would match.
bool isAtOrBelow(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder + u'/');
}

} // namespace

// The Linux demo tree is what a user first sees of Ornivex on Linux: every kind of
// application has to be listed as installed by the right thing, every leftover planted for
// it found, and nothing that all applications share taken by any of them.
class LinuxDemoTreeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test skips the test functions when this one fails, so none of them runs against an empty
    // list.
    void initTestCase() {
        QVERIFY2(m_desktop.failure().isEmpty(), qPrintable(m_desktop.failure()));
        m_root = m_desktop.root();
        m_places = m_desktop.places();
        m_listed = loadAppList(m_places, {}, u"app.ornivex.Ornivex"_s);
        QCOMPARE(m_desktop.appCount(), LinuxCatalogue::apps(m_root).size());
    }

    void listsEveryApplicationOnceWithWhatInstalledIt() {
        QStringList expected;
        for (const LinuxCatalogue::App& app : LinuxCatalogue::apps(m_root))
            expected.append(app.name + u' ' + rawValue(LinuxCatalogue::kindOf(app.source)));
        QStringList listed;
        for (const AppInfo& app : m_listed)
            listed.append(app.name + u' ' + rawValue(app.kind));
        expected.sort();
        listed.sort();
        QCOMPARE(listed, expected);

        // A name that is not listed gives a null string, which then fails the comparison with the
        // expected text.
        const auto line = [&](const QString& name) {
            for (const AppInfo& app : m_listed) {
                if (app.name == name)
                    return ViewTexts::installedBy(app);
            }
            return QString();
        };
        QCOMPARE(line(u"Acme Writer"_s), u"Package acme-writer"_s);
        QCOMPARE(line(u"Pixel Forge"_s), u"Flatpak, system installation"_s);
        QCOMPARE(line(u"Relay"_s), u"Flatpak, user installation"_s);
    }

    void scanFindsEveryPlantedLeftoverAndNoDecoy() {
        const QList<LinuxCatalogue::Entry> planted = LinuxCatalogue::entries(m_root);
        // Turns a catalogue path into one on disk. "~/.config/x" becomes the home path plus
        // "/.config/x", because mid(1) drops only the tilde; other paths get the root in front.
        const auto disk = [&](const QString& path) {
            return path.startsWith(u"~/") ? m_places.home.path() + path.mid(1) : m_root + path;
        };
        for (qsizetype index = 0; index < m_listed.size(); ++index) {
            const AppInfo& app = m_listed[index];
            // Taken out by position, so a different application of the same name would stay among
            // the others.
            QList<AppInfo> others = m_listed;
            others.removeAt(index);
            QStringList found;
            for (const Leftover& item : scanApp(app, others, m_places, {.computeSizes = false}).items) {
                found.append(item.url.path());
                for (const LinuxCatalogue::Entry& entry : planted) {
                    const QString other = disk(entry.path);
                    // Overlap is tested both ways, since taking a parent folder would take the
                    // planted entry with it. Entries of any listed application pass here; one
                    // taken by the wrong application is caught by the exact comparison below.
                    const bool mayTake = !entry.app.isEmpty() && isListed(entry.app);
                    QVERIFY2(mayTake || (!isAtOrBelow(item.url.path(), other) &&
                                         !isAtOrBelow(other, item.url.path())),
                             qPrintable(app.name + u" took "_s + item.url.path() + u", "_s +
                                        (entry.reason.isEmpty() ? entry.app : entry.reason)));
                }
            }
            QStringList expected;
            for (const LinuxCatalogue::Entry& entry : planted) {
                if (entry.app == app.name)
                    expected.append(disk(entry.path));
            }
            found.sort();
            expected.sort();
            QCOMPARE(found, expected);
        }
    }

    // What a purged application left is no listed application's, so it is shown as a
    // removed application of its own, and nothing any application shares joins it.
    void whatAGoneApplicationLeftFormsOneGroup() {
        QStringList expected;
        for (const LinuxCatalogue::Entry& entry : LinuxCatalogue::entries(m_root)) {
            // These entries are expected to start with "~", as just the first character is
            // replaced by the home path.
            if (!entry.app.isEmpty() && !isListed(entry.app))
                expected.append(m_places.home.path() + entry.path.mid(1));
        }
        QVERIFY(!expected.isEmpty());
        const QList<OrphanGroup> groups = removedAppGroups(m_listed, m_places, false);
        // QCOMPARE leaves the test on a mismatch, so front() is not reached with an empty list.
        QCOMPARE(groups.size(), 1);
        QStringList found;
        for (const Leftover& item : groups.front().items) {
            found.append(item.url.path());
            QVERIFY(!item.isRecommended());
        }
        found.sort();
        expected.sort();
        QCOMPARE(found, expected);
    }

private:
    bool isListed(const QString& name) const {
        return std::any_of(m_listed.cbegin(), m_listed.cend(),
                           [&](const AppInfo& app) { return app.name == name; });
    }

    const LinuxDemoDesktop m_desktop;
    QString m_root;
    Places m_places;
    QList<AppInfo> m_listed;
};

QTEST_MAIN(LinuxDemoTreeTest)
#include "linux_demo_tree_test.moc"
