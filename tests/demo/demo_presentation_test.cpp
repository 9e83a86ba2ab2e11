/*
 * Exercises the demo mode's palettes, window capture and presentation steps with real widgets. The
 * presentation tests show a window, build a DemoPresentation from settings(), then call afterLoad,
 * afterRemovedApps and afterScan by hand, in the order a program would, while a lambda collects
 * the ids to select. Style and palette belong to the whole application and no test puts them back,
 * so the order of the slots matters; Qt Test runs them as declared.
 */
#include "demo/demo_appearance.h"
#include "demo/demo_presentation.h"
#include "demo/window_snapshot.h"
#include "model/removed_apps.h"
#include "support/app_fixtures.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// A window filled with one colour, so that a picture of it can be checked pixel by pixel.
std::unique_ptr<QWidget> shownWindow(QSize size, QColor color = Qt::red) {
    auto window = std::make_unique<QWidget>();
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, color);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->resize(size);
    window->show();
    // Exposure arrives through the event loop, so show() alone does not mean there is anything to
    // capture. QVERIFY returns without a value and cannot be used here, hence the null pointer,
    // which callers check before going on.
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

// How long after the state it shows the window is captured, so that it has settled.
constexpr int snapshotDelay = 1500;

// The names differ by case and repeat: "Relay" matches the second and third entries but not the
// first. Ignoring case would pick /A/relay.app, and taking the last match would pick /A/Relay
// Classic.app.
const QList<AppInfo> apps{namedApp("/A/relay.app", "relay"), namedApp("/A/Relay.app", "Relay"),
                          namedApp("/A/Relay Classic.app", "Relay")};

DemoSettings settings(QSizeF windowSize, const QString& select, const QString& snapshot = {}) {
    DemoSettings settings;
    settings.windowSize = windowSize;
    settings.selectName = select;
    // An empty argument leaves snapshotPath unset instead of holding an empty path, so tests that
    // pass none ask for no picture.
    if (!snapshot.isEmpty())
        settings.snapshotPath = snapshot;
    return settings;
}

} // namespace

// No window is handed to DemoPresentation or writeSnapshot; they have to find it among the
// application's windows. Each test therefore keeps its window in a local, so that it is gone
// before the next slot shows its own.
class DemoPresentationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs first, while the application still has the platform's style and palette.
    void onlyDarkAndLightChangeTheAppearance() {
        // Both are recorded before the first call, as the reference that the platform appearance
        // must leave unchanged.
        const QString platformStyle = QApplication::style()->name();
        const QPalette platformPalette = QApplication::palette();
        applyAppearance(DemoAppearance::platform);
        QCOMPARE(QApplication::style()->name(), platformStyle);
        QCOMPARE(QApplication::palette(), platformPalette);

        applyAppearance(DemoAppearance::dark);
        // The installed style is a proxy around Fusion, so the name has to be read from the base
        // style. It is lowered first so that the spelling of the style's name does not matter.
        const auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
        QVERIFY(style);
        QCOMPARE(style->baseStyle()->name().toLower(), QString("fusion"));
        QCOMPARE(QApplication::palette(), darkPalette());
        // Light is applied on top of dark, which also shows that a later call replaces the earlier
        // palette.
        applyAppearance(DemoAppearance::light);
        QCOMPARE(QApplication::palette(), lightPalette());
    }

    void palettesAreComplete_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("isDark");
        QTest::newRow("dark") << darkPalette() << true;
        QTest::newRow("light") << lightPalette() << false;
    }
    void palettesAreComplete() {
        QFETCH(QPalette, palette);
        QFETCH(bool, isDark);
        // A role that was never set would be filled in from elsewhere, and could bring a light
        // colour into the dark palette. So each role must be set in its own right in all three
        // groups.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                // NoRole lies inside the range of roles, not at its end, so it is skipped by
                // value.
                if (role != QPalette::NoRole)
                    QVERIFY2(palette.isBrushSet(group, QPalette::ColorRole(role)),
                             qPrintable(QString("group %1, role %2").arg(group).arg(role)));
            }
        }
        // Lightness runs from 0 to 255, so 128 splits it in half: a window colour of lightness 40
        // counts as dark, one of 240 as light.
        QCOMPARE(palette.color(QPalette::Window).lightness() < 128, isDark);
        QCOMPARE(palette.color(QPalette::Base).lightness() < 128, isDark);
        for (const auto& [text, ground] : {std::pair{QPalette::Text, QPalette::Base},
                                           std::pair{QPalette::WindowText, QPalette::Window},
                                           std::pair{QPalette::ButtonText, QPalette::Button}}) {
            // The difference is negative for dark text on a light ground, so its size is what
            // counts. Text of 230 on a ground of 40 gives 190 and passes; 180 on 40 gives 140 and
            // fails.
            const int contrast =
                palette.color(text).lightness() - palette.color(ground).lightness();
            QVERIFY2(std::abs(contrast) > 150, qPrintable(QString("role %1").arg(text)));
            // Disabled text in the same colour as enabled text would hide that a control cannot be
            // used.
            QVERIFY(palette.color(QPalette::Disabled, text) != palette.color(text));
        }
    }

    // An unchecked item must show its box, on a dark list as on a light one.
    void uncheckedBoxesStandOutFromTheList_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("dark") << darkPalette();
        QTest::newRow("light") << lightPalette();
    }
    void uncheckedBoxesStandOutFromTheList() {
        QFETCH(QPalette, palette);
        // The light row is drawn under the dark appearance too. Only the installed style matters
        // here, because the palette under test reaches it through box.palette.
        applyAppearance(DemoAppearance::dark);
        QImage image(24, 24, QImage::Format_RGB32);
        const QColor base = palette.color(QPalette::Base);
        // With the ground filled in the list's base colour, any pixel that differs from it was
        // drawn by the style.
        image.fill(base);
        QStyleOptionViewItem box;
        box.rect = QRect(2, 2, 18, 18);
        box.palette = palette;
        box.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Off;
        QPainter painter(&image);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, &painter);
        // Painting must be finished before the pixels are read below.
        painter.end();
        // The strongest single pixel decides. On a base of grey 30, a border of grey 110 gives 80
        // and passes, while one of 80 gives 50 and fails.
        int contrast = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                contrast = qMax(contrast, std::abs(qGray(image.pixel(x, y)) - qGray(base.rgb())));
        }
        QVERIFY2(contrast > 60, qPrintable(QString::number(contrast)));
    }

    void windowImageIsTheWholeWindowAtItsPixelRatio() {
        const auto window = shownWindow({320, 200});
        QVERIFY(window);
        const auto image = WindowSnapshot::windowImage(window.get());
        QVERIFY(image);
        // Sizes are given in logical pixels and the image in device pixels: at a ratio of 1.5,
        // 320x200 becomes 480x300.
        const qreal ratio = window->devicePixelRatioF();
        QCOMPARE(image->size(), QSize(qRound(320 * ratio), qRound(200 * ratio)));
        // The last pixel is the one left unpainted if the image had the full size but only its
        // logical part were drawn.
        QCOMPARE(image->pixelColor(image->width() - 1, image->height() - 1), QColor(Qt::red));
        QVERIFY(!WindowSnapshot::windowImage(nullptr));
    }

    void mainWindowIsThePlainWindowCreatedFirst() {
        // The dialog is both visible and created first, so it would be the answer if dialogs were
        // not passed over.
        QDialog dialog;
        dialog.show();
        QWidget hidden;
        // Asking for the id creates the native window without showing it, so this widget exists
        // for the platform yet stays invisible. It is the answer only when visibility is not
        // required.
        hidden.winId();
        const auto shown = shownWindow({100, 100});
        QVERIFY(shown);
        QCOMPARE(WindowSnapshot::mainWindow(false), &hidden);
        QCOMPARE(WindowSnapshot::mainWindow(true), shown.get());
    }

    void snapshotWritesThePictureOrNothing() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The plain file names below are resolved against the current folder, which is why it
        // moves into the temporary one.
        QVERIFY(QDir::setCurrent(folder.path()));
        // No window is open yet, so there is nothing to capture: the call must report failure and
        // leave no empty file behind.
        QVERIFY(!WindowSnapshot::writeSnapshot("none.png"));
        QVERIFY(!QFile::exists(folder.filePath("none.png")));

        // An older file under the same name must be replaced, not kept or appended to.
        QFile stale(folder.filePath("shot.png"));
        QVERIFY(stale.open(QIODevice::WriteOnly) && stale.write("stale") == 5);
        stale.close();
        const auto window = shownWindow({240, 160}, Qt::blue);
        QVERIFY(window);
        QVERIFY(WindowSnapshot::writeSnapshot("shot.png"));
        const QImage written(folder.filePath("shot.png"), "PNG");
        // PNG loses nothing, so the file can be compared with a fresh capture pixel for pixel.
        QCOMPARE(written, *WindowSnapshot::windowImage(window.get()));
        QCOMPARE(written.pixelColor(0, 0), QColor(Qt::blue));

        // A missing parent folder makes the write fail; it is not created on the way.
        QVERIFY(!WindowSnapshot::writeSnapshot(folder.filePath("missing/shot.png")));
        QVERIFY(!QFile::exists(folder.filePath("missing")));
    }

    void firstLoadArrangesTheWindowAndSelectsByExactName() {
        const auto window = shownWindow({300, 200});
        QVERIFY(window);
        DemoPresentation presentation(true, settings({700, 500}, "Relay"));
        QStringList selected;
        const auto select = [&](const QString& id) { selected.append(id); };
        presentation.afterLoad(apps, select);
        QCOMPARE(selected, QStringList{"/A/Relay.app"});
        QCOMPARE(window->size(), QSize(700, 500));
        // Centres are whole pixels, so odd sizes round; the two axes together may be off by at
        // most 2.
        const QPoint offset =
            window->frameGeometry().center() - window->screen()->availableGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QString::number(offset.x())));

        // A later load, as after an uninstall, leaves the window as the user has made it.
        window->resize(300, 200);
        presentation.afterLoad(apps, select);
        QCOMPARE(selected.size(), 1);
        QCOMPARE(window->size(), QSize(300, 200));
    }

    // The groups of gone applications arrive with the first pass, after the list.
    void aGoneApplicationIsSelectedOnceThePassFindsIt() {
        const auto window = shownWindow({300, 200});
        QVERIFY(window);
        DemoPresentation presentation(true, settings({700, 500}, "Orbitfin Notes"));
        QStringList selected;
        const auto select = [&](const QString& id) { selected.append(id); };
        // The name is not in the list, so this load selects nothing and the request stays open for
        // the first pass.
        presentation.afterLoad(apps, select);
        QVERIFY(selected.isEmpty());
        OrphanGroup group;
        group.name = "Orbitfin Notes";
        group.identifier = "com.orbitfin.notes";
        presentation.afterRemovedApps({group}, select);
        QCOMPARE(selected, QStringList{removedAppID(group)});
        // The same groups arriving again must not select a second time, or a later pass would undo
        // the user's own choice.
        presentation.afterRemovedApps({group}, select);
        QCOMPARE(selected.size(), 1);
    }

    void nothingHappensOutsideTheDemoMode() {
        const auto window = shownWindow({300, 200});
        QVERIFY(window);
        // The settings are those of the first-load test, so only the false flag can explain that
        // neither selection nor size changes.
        DemoPresentation presentation(false, settings({700, 500}, "Relay"));
        bool selected = false;
        presentation.afterLoad(apps, [&](const QString&) { selected = true; });
        QVERIFY(!selected);
        QCOMPARE(window->size(), QSize(300, 200));
    }

    // The capture comes 1.5 s after the state it shows, and never before it: a listed
    // application is captured after its scan, one neither listed nor gone after the first pass.
    // Only lower bounds are timed, since a busy machine makes every timer late, never early.
    void captureFollowsTheStateAskedFor_data() {
        QTest::addColumn<QString>("select");
        QTest::addColumn<bool>("followsScan");
        QTest::newRow("listed application: after its scan") << "Relay" << true;
        QTest::newRow("neither listed nor gone: after the first pass") << "Nothing" << false;
    }
    void captureFollowsTheStateAskedFor() {
        QFETCH(QString, select);
        QFETCH(bool, followsScan);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath("shot.png");
        const auto window = shownWindow({300, 200});
        QVERIFY(window);
        DemoPresentation presentation(true, settings({400, 300}, select, path));

        // A scan applied before the first load counts for nothing, and neither the load nor,
        // for a listed application, the pass is what the picture waits for.
        presentation.afterScan();
        presentation.afterLoad(apps, [](const QString&) {});
        if (followsScan)
            presentation.afterRemovedApps({}, [](const QString&) {});
        // Waits 1800 ms, 300 more than the delay, so a timer wrongly started by one of the calls
        // above would have fired by now.
        QTest::qWait(snapshotDelay + 300);
        QVERIFY2(!QFile::exists(path), "captured before the state asked for");

        QElapsedTimer sinceState;
        // The clock starts before the call that sets off the capture, so the measured time can
        // never be shorter than the real delay.
        sinceState.start();
        if (followsScan)
            presentation.afterScan();
        else
            presentation.afterRemovedApps({}, [](const QString&) {});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 20000);
        QVERIFY2(sinceState.elapsed() >= snapshotDelay,
                 qPrintable(QString("%1 ms after the state").arg(sinceState.elapsed())));
        // Comparing with a fresh grab takes in both the resize to 400x300 and the screen's pixel
        // ratio.
        QCOMPARE(QImage(path).size(), window->grab().toImage().size());
    }
};

QTEST_MAIN(DemoPresentationTest)
#include "demo_presentation_test.moc"
