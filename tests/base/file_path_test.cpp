/*
 * Checks how paths are tidied, taken apart and extended. Two tables pair a path with the text
 * expected from it, and a last test covers appending. The test creates none of the paths it names.
 */
#include "base/file_path.h"

#include <QTest>

class FilePathTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void standardised_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "/Users/u"
                               << "/Users/u";
        QTest::newRow("doubled and trailing separators") << "/Users/u//Library/Caches/x/"
                                                         << "/Users/u/Library/Caches/x";
        QTest::newRow("dot components") << "/Users/u/./Library/."
                                        << "/Users/u/Library";
        // A ".." takes the component before it along: Caches goes, and Preferences follows
        // Library.
        QTest::newRow("parent components") << "/Users/u/Library/Caches/../Preferences/x"
                                           << "/Users/u/Library/Preferences/x";
        // Root has no parent, so both ".." components vanish and only etc remains.
        QTest::newRow("parent above root stays at root") << "/../../etc"
                                                         << "/etc";
        QTest::newRow("root") << "//"
                              << "/";
        QTest::newRow("trailing parent") << "/Users/u/demo-tree/.."
                                         << "/Users/u";
        QTest::newRow("root itself") << "/"
                                     << "/";
        // Only a component that is exactly "." or ".." is special; "..x", ".config" and "..." are
        // ordinary names.
        QTest::newRow("names that only begin with dots") << "/Users/u/..x/.config/..."
                                                         << "/Users/u/..x/.config/...";
        QTest::newRow("relative") << "Library//Caches/./x/"
                                  << "Library/Caches/x";
        // A leading ".." in a relative path has nothing to cancel, and dropping it would name
        // another place.
        QTest::newRow("relative parent kept") << "../Library/x"
                                              << "../Library/x";
        // The two components cancel out, and the result is "." rather than an empty path.
        QTest::newRow("relative to nothing") << "x/.."
                                             << ".";
    }
    void standardised() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(FilePath(path).standardised().path(), expected);
    }

    void components_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("parent");
        QTest::newRow("bundle") << "/Applications/Foo.APP"
                                << "Foo.APP"
                                << "APP"
                                << "/Applications";
        // The trailing separator must not count as an empty last component, or the name, extension
        // and parent would all be wrong.
        QTest::newRow("trailing separator") << "/Applications/Foo.app/"
                                            << "Foo.app"
                                            << "app"
                                            << "/Applications";
        // The extension starts after the last dot; the dot before that stays in the name.
        QTest::newRow("two dots") << "/tmp/scratch..tiff"
                                  << "scratch..tiff"
                                  << "tiff"
                                  << "/tmp";
        // A dot that opens the name starts no extension.
        QTest::newRow("hidden file has no extension") << "/Users/u/.app"
                                                      << ".app"
                                                      << ""
                                                      << "/Users/u";
        // The parent of a top-level item is root itself, not an empty path.
        QTest::newRow("top level") << "/Applications"
                                   << "Applications"
                                   << ""
                                   << "/";
    }
    void components() {
        QFETCH(QString, path);
        QFETCH(QString, last);
        QFETCH(QString, extension);
        QFETCH(QString, parent);
        const FilePath url(path);
        QCOMPARE(url.lastComponent(), last);
        QCOMPARE(url.extension(), extension);
        QCOMPARE(url.deletingLastComponent().path(), parent);
    }

    void appendingKeepsTheGivenPath() {
        QCOMPARE(FilePath("/Users/u/Library").appending("Application Support/CrashReporter").path(),
                 QString("/Users/u/Library/Application Support/CrashReporter"));
        // Root already ends in a separator, so no second one may be added.
        QCOMPARE(FilePath("/").appending("Library").path(), QString("/Library"));
        // Appending never standardises: the safety rules judge the path as it was built.
        QCOMPARE(FilePath("/a/../b").appending("c").path(), QString("/a/../b/c"));
    }
};

QTEST_MAIN(FilePathTest)
#include "file_path_test.moc"
