/*
 * Checks two pure functions that prepare leftovers for display: one shortens a path relative to
 * the home folder and the root, the other sorts items into groups by category. The path cases are
 * table rows, each with a path, a root and the expected text, and the home folder is derived from
 * the root.
 */
#include "model/display_path.h"
#include "model/leftover_group.h"

#include <QTest>

class PresentationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void displayPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("shown");
        QTest::newRow("home itself") << "/Users/u"
                                     << "/"
                                     << "~";
        QTest::newRow("inside home") << "/Users/u/Library/Caches/x"
                                     << "/"
                                     << "~/Library/Caches/x";
        // A plain prefix comparison would take /Users/u2 for /Users/u and show "~2/x"; a match has
        // to end at a path separator.
        QTest::newRow("name extending home") << "/Users/u2/x"
                                             << "/"
                                             << "/Users/u2/x";
        QTest::newRow("outside home") << "/Library/Caches/x"
                                      << "/"
                                      << "/Library/Caches/x";
        // With the root /t, home is /t/Users/u, so the whole prefix becomes "~". In the next row
        // only /t is cut off.
        QTest::newRow("demo home") << "/t/Users/u/Library/x"
                                   << "/t"
                                   << "~/Library/x";
        QTest::newRow("demo root") << "/t/Library/Caches/x"
                                   << "/t"
                                   << "/Library/Caches/x";
        QTest::newRow("name extending demo root") << "/tt/Library/x"
                                                  << "/t"
                                                  << "/tt/Library/x";
    }
    void displayPath() {
        QFETCH(QString, path);
        QFETCH(QString, root);
        QFETCH(QString, shown);
        // Appending to "/" would give "//Users/u", so the plain root is a case of its own; "/t"
        // gives "/t/Users/u".
        const QString home = root == "/" ? "/Users/u" : root + "/Users/u";
        // Without the leading :: the name would mean this test method, which takes no arguments.
        QCOMPARE(::displayPath(FilePath(path), FilePath(home), FilePath(root)), shown);
    }

    void groupsFollowCategoryOrderAndKeepItemOrder() {
        const auto item = [](const char* path, LeftoverCategory category) {
            return Leftover{FilePath(path), category,    MatchKind::bundleID, 0, {},
                            false,          std::nullopt};
        };
        const QList<Leftover> items{
            item("/c1", LeftoverCategory::caches), item("/r", LeftoverCategory::receipts),
            item("/c2", LeftoverCategory::caches), item("/a", LeftoverCategory::application)};
        const auto groups = groupedByCategory(items);
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups[0].id(), QString("application"));
        // The caches /c1 and /c2 were separated by a receipt in the input; they come together in
        // their input order, after the application that was given last.
        QCOMPARE(groups[1].items, (QList<Leftover>{items[0], items[2]}));
        QCOMPARE(groups[2].category, LeftoverCategory::receipts);
        QVERIFY(groupedByCategory({}).isEmpty());
    }
};

QTEST_MAIN(PresentationTest)
#include "presentation_test.moc"
