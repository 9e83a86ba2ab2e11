/*
 * Checks the value types of the catalogue, Leftover and AppInfo, without touching the disk. The
 * table-driven test fixes the sentence and the default choice that go with a match kind, and shows
 * that being shared with other applications overrides both. The remaining tests cover the bundle's
 * own explanation, how equality, hash and id relate, and how AppInfo::identity() normalises names
 * for matching. The paths are plain values that need not exist.
 */
#include "catalogue/app_info.h"
#include "catalogue/leftover.h"

#include <QTest>

using namespace Qt::StringLiterals;

class RecordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One row for each combination of match kind and sharing. The column names must be spelled as
    // the variables that QFETCH reads in the test function. With nothing shared, just the
    // identifier, the launch target and the exact name are recommended.
    void explanationAndRecommendation_data() {
        QTest::addColumn<MatchKind>("match");
        QTest::addColumn<QStringList>("sharedWith");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<bool>("recommended");
        QTest::newRow("identifier")
            << MatchKind::bundleID << QStringList() << "Matches the bundle identifier" << true;
        QTest::newRow("helper alone")
            << MatchKind::helper << QStringList()
            << u"Belongs to an embedded helper \u2013 review before removing"_s << false;
        QTest::newRow("same vendor alone")
            << MatchKind::vendor << QStringList()
            << u"From the same vendor \u2013 review before removing"_s << false;
        QTest::newRow("identifier variant alone")
            << MatchKind::identifierVariant << QStringList()
            << u"Named after a variant of the bundle identifier \u2013 review before removing"_s
            << false;
        QTest::newRow("name variant alone")
            << MatchKind::nameVariant << QStringList()
            << u"Named like another version or edition of the app \u2013 review before removing"_s
            << false;
        QTest::newRow("other name alone")
            << MatchKind::otherName << QStringList()
            << u"Named after another name of the app \u2013 review before removing"_s << false;
        QTest::newRow("part alone")
            << MatchKind::appPart << QStringList()
            << u"Named after a part of the app \u2013 review before removing"_s << false;
        QTest::newRow("other identifier alone")
            << MatchKind::otherIdentifier << QStringList()
            << u"Named after another identifier of the app \u2013 review before removing"_s
            << false;
        QTest::newRow("name in another folder alone")
            << MatchKind::nameInFolder << QStringList()
            << u"Named like the app inside another folder \u2013 review before removing"_s << false;
        QTest::newRow("recent documents alone") << MatchKind::recentDocuments << QStringList()
                                                << "Recent documents list of the app" << false;
        QTest::newRow("crash report alone")
            << MatchKind::crashReport << QStringList() << "Crash report of the app" << false;
        QTest::newRow("browser host alone") << MatchKind::browserHost << QStringList()
                                            << "Connects a web browser to the app" << false;
        // Recommended although it is not a match by name or identifier, unlike the browser host
        // above, which is left for the user to decide.
        QTest::newRow("launch target alone") << MatchKind::launchTarget << QStringList()
                                             << "Launches a program inside the app" << true;
        QTest::newRow("exact name alone")
            << MatchKind::name << QStringList() << "Named exactly like the app" << true;
        // The same kind as the first row, which is recommended when it stands alone. One other
        // application that matches is enough to replace the explanation and withdraw the
        // recommendation.
        QTest::newRow("shared with one")
            << MatchKind::bundleID << QStringList{"Alpha"} << "Also matches: Alpha" << false;
        // Several names are joined with a comma and a space, in the order given.
        QTest::newRow("shared with two") << MatchKind::name << QStringList{"Alpha", "Beta"}
                                         << "Also matches: Alpha, Beta" << false;
    }
    void explanationAndRecommendation() {
        QFETCH(MatchKind, match);
        QFETCH(QStringList, sharedWith);
        QFETCH(QString, explanation);
        QFETCH(bool, recommended);
        // The values go by position, so a field inserted in the middle of Leftover would shift the
        // ones after it. The path and the size of 0 have no bearing on the results checked.
        Leftover leftover{FilePath("/x"), LeftoverCategory::caches, match, 0, sharedWith, false,
                          std::nullopt};
        QCOMPARE(leftover.explanation(), explanation);
        QCOMPARE(leftover.isRecommended(), recommended);
    }

    // The bundle is the application itself, whether or not it has an identifier to match.
    void theBundleExplainsItselfAsTheApplication() {
        // MatchKind::bundleID on its own would give "Matches the bundle identifier"; the last flag
        // has to take precedence over it.
        Leftover bundle{FilePath("/Applications/Tally.app"),
                        LeftoverCategory::application,
                        MatchKind::bundleID,
                        0,
                        {},
                        true,
                        std::nullopt,
                        /*isApplicationBundle=*/true};
        QCOMPARE(bundle.explanation(), u"The application itself"_s);
        // Sharing in turn outranks the bundle flag, as it does the match kinds in the table above.
        bundle.sharedWith = {u"Tally Pro"_s};
        QCOMPARE(bundle.explanation(), u"Also matches: Tally Pro"_s);
    }

    // id() stays the same when a size becomes known or changes, so it can identify a row across
    // updates, while equality and the hash take the size into account and reveal the change.
    void sameUrlDifferentSizeShareTheIdOnly() {
        const Leftover a{FilePath("/u/Library/Caches/x"),
                         LeftoverCategory::caches,
                         MatchKind::bundleID,
                         10,
                         {},
                         false,
                         std::nullopt};
        Leftover b = a;
        b.size = 20;
        QVERIFY(a != b);
        QCOMPARE(a.id(), b.id());
        // Unequal values may share a hash in general; this check relies on the size being mixed
        // in, so that 10 and 20 give different results.
        QVERIFY(qHash(a) != qHash(b));
    }

    // The input is deliberately untidy: capitals in the identifier, names that differ just in
    // case, and "/./" in the path.
    void identityLowercasesAndSortsNames() {
        AppInfo app;
        app.url = FilePath("/Applications/./Foo.app");
        app.name = "Foo";
        app.bundleID = "COM.Example.Foo";
        app.executableName = "FooBin";
        app.allNames = {"Foo", "foo", "Foo Pro"};
        // Helpers are lowercased one by one and not merged: the two spellings passed in come back
        // as two equal entries.
        const AppIdentity identity = app.identity({"COM.Example.Helper", "com.example.helper"});
        QCOMPARE(identity.displayName, QString("Foo"));
        QCOMPARE(identity.bundleID, QString("com.example.foo"));
        QCOMPARE(identity.helperBundleIDs,
                 (QStringList{"com.example.helper", "com.example.helper"}));
        // "Foo" and "foo" fall together once lowercased, and "Foo Pro" follows as "foo pro". The
        // executable's name is kept apart and does not enter this list.
        QCOMPARE(identity.names, (QStringList{"foo", "foo pro"}));
        QCOMPARE(identity.executableName, QString("foobin"));
        // The path is tidied but keeps its capitals, unlike the names and identifiers.
        QCOMPARE(identity.bundlePath, QString("/Applications/Foo.app"));
    }

    // Each row starts from a default AppInfo and changes a single field, so a failing row points
    // to the field that equality or the hash leaves out.
    void absentDiffersFromEmpty_data() {
        QTest::addColumn<AppInfo>("changed");
        AppInfo app;
        // This puts an empty string into the optional, which is not the same as leaving it without
        // a value.
        app.bundleID = QString();
        QTest::newRow("identifier") << app;
        // Resets the previous change; otherwise a later row would differ in two fields and could
        // pass because of the wrong one.
        app = {};
        app.packageName = QString();
        QTest::newRow("package") << app;
        app = {};
        app.installation = QString();
        QTest::newRow("installation") << app;
        app = {};
        app.desktopFile = FilePath();
        QTest::newRow("desktop entry") << app;
        app = {};
        // The kind is no optional; this row checks that a value other than the default counts as a
        // difference as well.
        app.kind = AppKind::flatpak;
        QTest::newRow("kind") << app;
    }
    void absentDiffersFromEmpty() {
        QFETCH(AppInfo, changed);
        const AppInfo plain;
        QVERIFY(plain != changed);
        QVERIFY(qHash(plain) != qHash(changed));
    }
};

QTEST_MAIN(RecordsTest)
#include "records_test.moc"
