/*
 * Runs the program several times side by side and judges each run by the picture it writes and by
 * how it ends. initTestCase writes one tree for all runs and calls start() for each, which files
 * it in m_runs under a name. The tests look runs up by that name and wait through finished() where
 * they need the picture, and cleanupTestCase ends what is still running.
 */
#include "demo_tree.h"

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

namespace {

// The process sits behind a pointer because a QProcess can be neither copied nor moved, while a
// Run is moved into the map.
struct Run {
    std::unique_ptr<QProcess> process;
    QElapsedTimer clock;
    QString picture;
};

// The share of pixels that differ between two pictures of the same size.
double differingShare(const QImage& a, const QImage& b) {
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    }
    // At 1280x800 there are 1,024,000 pixels, so a share of 0.05 means 51,200 of them. Two null
    // images give 0.0 / 0.0, which is not a number and fails any "greater than" check.
    return double(differing) / (double(a.width()) * a.height());
}

int distinctColours(const QImage& image) {
    QSet<QRgb> colours;
    // Every fourth pixel in each direction is enough to tell a drawn window from a blank one: 320
    // x 200 = 64,000 samples at 1280x800.
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    }
    return int(colours.size());
}

double meanLightness(const QImage& image) {
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sum += qGray(image.pixel(x, y));
    }
    return double(sum) / (double(image.width()) * image.height());
}

} // namespace

// The real program on the offscreen platform, started on a demo tree the way scripts/demo
// starts it. Every run starts at once and each test waits for its own.
class DemoSnapshotTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        m_tree = m_folder.filePath("tree");
        // The tree must be complete before the first start. If this fails, Qt Test skips the test
        // functions.
        QCOMPARE(DemoTree::write(m_tree, 1).outcome, DemoTree::Outcome::written);
        const QHash<QString, QString> demo{{"ORNIVEX_DEMO_ROOT", m_tree},
                                           {"ORNIVEX_DEMO_SELECT", "Acme Writer"},
                                           {"ORNIVEX_DEMO_WINDOW", "1280x800"}};
        start("light", demo, {{"ORNIVEX_DEMO_APPEARANCE", "light"}});
        start("dark", demo, {{"ORNIVEX_DEMO_APPEARANCE", "dark"}});
        // Names are matched by case, so "acme writer" finds no application and the window stays
        // without a selection.
        start("nothing selected", demo,
              {{"ORNIVEX_DEMO_APPEARANCE", "light"}, {"ORNIVEX_DEMO_SELECT", "acme writer"}});
        // A scale factor of 2 turns 1280x700 logical pixels into a picture of 2560x1400.
        start("doubled pixels", demo,
              {{"ORNIVEX_DEMO_WINDOW", "1280x700"}, {"QT_SCALE_FACTOR", "2"}});
        start("no demo root", demo, {{"ORNIVEX_DEMO_ROOT", ""}});
    }

    void pictureHasTheRequestedSizeAndEndsTheProgram_data() {
        QTest::addColumn<QString>("run");
        QTest::addColumn<QSize>("size");
        QTest::newRow("light") << "light" << QSize(1280, 800);
        QTest::newRow("dark") << "dark" << QSize(1280, 800);
        QTest::newRow("nothing selected") << "nothing selected" << QSize(1280, 800);
        QTest::newRow("doubled pixels") << "doubled pixels" << QSize(2560, 1400);
    }
    void pictureHasTheRequestedSizeAndEndsTheProgram() {
        QFETCH(QString, run);
        QFETCH(QSize, size);
        Run& started = m_runs.at(run);
        // waitForFinished also returns false for a process that has already ended, so the state is
        // asked first.
        QVERIFY2(started.process->state() == QProcess::NotRunning ||
                     started.process->waitForFinished(30'000),
                 "the program did not end on its own");
        QCOMPARE(started.process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(started.process->exitCode(), 0);
        QVERIFY(started.clock.elapsed() >= 1500);
        const QImage picture = finished(run);
        QCOMPARE(picture.size(), size);
        QVERIFY2(distinctColours(picture) > 30, "the picture is nearly blank");
    }

    void selectedApplicationIsShown() {
        const QImage selected = finished("light");
        const QImage unselected = finished("nothing selected");
        // differingShare reads both pictures at the same coordinates and needs equal sizes.
        QCOMPARE(selected.size(), unselected.size());
        QVERIFY2(differingShare(selected, unselected) > 0.05,
                 "the selection changed almost nothing in the picture");
    }

    void appearancesDiffer() {
        const QImage light = finished("light");
        const QImage dark = finished("dark");
        // The margin is 80 of 255 grey levels: means of 230 and 50 pass, 130 and 60 do not.
        QVERIFY2(
            meanLightness(light) > meanLightness(dark) + 80,
            qPrintable(
                QString("light %1, dark %2").arg(meanLightness(light)).arg(meanLightness(dark))));
    }

    // Without the demo root the program is an ordinary window: it neither takes a picture
    // nor ends itself.
    void otherVariablesDoNothingWithoutTheDemoRoot() {
        Run& run = m_runs.at("no demo root");
        // Waits only for what is left of five seconds since the start: 1800 ms if 3200 have
        // passed. The lower limit of 0 matters because -1 would mean waiting without end.
        QVERIFY(!run.process->waitForFinished(qMax<qint64>(0, 5000 - run.clock.elapsed())));
        QCOMPARE(run.process->state(), QProcess::Running);
        QVERIFY(!QFile::exists(run.picture));
    }

    void cleanupTestCase() {
        for (auto& [name, run] : m_runs) {
            // The run without a demo root is still going at this point; waiting after the kill
            // makes sure it is gone.
            run.process->kill();
            run.process->waitForFinished();
        }
    }

private:
    void start(const QString& name, QHash<QString, QString> variables,
               const QHash<QString, QString>& changes) {
        // The hash was passed by value, so the changes replace shared variables for this run
        // alone.
        variables.insert(changes);
        Run run{std::make_unique<QProcess>(), {}, m_folder.filePath(name + ".png")};
        // Set after the changes, so that each run writes to a picture of its own.
        variables.insert("ORNIVEX_SNAPSHOT", run.picture);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // Gives the program a configuration folder inside the temporary one instead of the user's.
        environment.insert("XDG_CONFIG_HOME", m_folder.filePath("config"));
        for (auto variable = variables.cbegin(); variable != variables.cend(); ++variable)
            environment.insert(variable.key(), variable.value());
        run.process->setProcessEnvironment(environment);
        // The program's error output goes straight to the test's own, where it helps to explain a
        // failed run.
        run.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.clock.start();
        run.process->start(QStringLiteral(ORNIVEX_PATH), {});
        m_runs.emplace(name, std::move(run));
    }

    // The picture of a run once it has ended; a null image when there is none.
    QImage finished(const QString& name) {
        Run& run = m_runs.at(name);
        // A run that has ended is read at once; otherwise this waits up to a minute. A picture
        // that cannot be loaded comes back as a null image, which the callers' checks reject.
        if (run.process->state() != QProcess::NotRunning)
            run.process->waitForFinished(60'000);
        return QImage(run.picture, "PNG");
    }

    // Declared before m_runs and so destroyed after it: the processes go before the folder they
    // write to.
    QTemporaryDir m_folder;
    QString m_tree;
    std::map<QString, Run> m_runs;
};

// The test opens no window itself, so it needs no display; the pictures are read with QImage
// alone.
QTEST_GUILESS_MAIN(DemoSnapshotTest)
#include "demo_snapshot_test.moc"
