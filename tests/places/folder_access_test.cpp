/*
 * Checks that the Home folder comes from the user database and not from the HOME variable, and
 * that a process outside demo mode works on the real root.
 */
#include "places/demo_environment.h"
#include "places/folder_access.h"
#include "places/places.h"

#include <QTest>

#include <pwd.h>
#include <unistd.h>

class FolderAccessTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before anything reads the Home folder, which is computed once per process.
    void realHomeIgnoresTheHomeVariable() {
        const passwd* entry = getpwuid(getuid());
        if (!entry || !entry->pw_dir || !*entry->pw_dir)
            QSKIP("this user has no user database entry");
        // Points HOME at a folder that cannot match the database entry, so a lookup that used the
        // variable would fail the comparison.
        qputenv("HOME", "/nonexistent/elsewhere");
        qunsetenv("ORNIVEX_DEMO_ROOT");
        QCOMPARE(FolderAccess::realHome().path(), QString::fromLocal8Bit(entry->pw_dir));
        QCOMPARE(Places::ofProcess().home, FolderAccess::realHome());
        QCOMPARE(Places::ofProcess().root.path(), QString("/"));
        QVERIFY(!DemoEnvironment::isDemo());
    }
};

QTEST_MAIN(FolderAccessTest)
#include "folder_access_test.moc"
